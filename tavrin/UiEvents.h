// The UI events of the chat window (window 101).
#pragma once

constexpr int kUiSendChat = 1;        // Fire: ChatRecord, its length
constexpr int kUiSendFilter = 2;      // Fire: FilterRecord, 12
constexpr int kUiIncomingChat = 3;    // Post: received ChatRecord, its length
constexpr int kUiLevelQuery = 4;      // Fire: 0, 0
constexpr int kUiAnnouncement = 5;    // Post: AnnounceRecord, its length
constexpr int kUiOwnName = 6;         // Post: own name, 0
constexpr int kUiLevelValue = 7;      // Post: level value, 0
constexpr int kUiBubbleQuery = 8;     // Fire: received ChatRecord, its length
constexpr int kUiBubble = 9;          // Post: bubble slot address, text
constexpr int kUiPrivateTarget = 10;  // Post: 0, name
constexpr int kUiNotice = 11;         // Post: text
constexpr int kUiHistoryFilter = 13;  // Post: first and past-the-last channel number
constexpr int kUiAppendInput = 14;    // Post: text
constexpr int kUiLeaveCopyMode = 15;  // Post: 0, 0
