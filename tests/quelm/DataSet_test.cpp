// The data-set library: variants that never throw, data sets and their JSON form.
#include "hosts/quelm/DataSet.h"

#include <gtest/gtest.h>

#include <limits>

#include "hosts/quelm/Utf8.h"

namespace {

using Tessary::CDataSet;
using Tessary::CVariant;
using Tessary::CVariantList;
using Tessary::CVariantMap;
using Kind = CVariant::Kind;

// Pins down the data-set library from single variants through ordered maps to whole data sets,
// their JSON form and the UTF-8 helpers. Reading a wrong kind, a missing key or an index past the
// end yields zero or something empty, so code that handles incoming sets need not check each item
// first. Turning JSON into a set or back can fail, and a failure is reported by the return value
// with the target left as it was.
TEST(TessaryVariant, WrongKindsReadAsZeroOrEmpty) {
    // The text "12" is among them because strings are not parsed as numbers; likewise the number 5
    // below reads as an empty string, not as "5".
    const std::vector<CVariant> notNumbers = {CVariant(), CVariant("12"), CVariant(CVariantList()),
                                              CVariant(CVariantMap())};
    for (const auto& v : notNumbers) {
        EXPECT_EQ(v.int32Val(), 0);
        EXPECT_EQ(v.int64Val(), 0);
        EXPECT_EQ(v.uint64Val(), 0u);
        EXPECT_FALSE(v.boolVal());
    }
    EXPECT_EQ(CVariant(5).stringVal(), "");
    EXPECT_TRUE(CVariant("x").listVal().empty());
    EXPECT_TRUE(CVariant(7).mapVal().empty());
    EXPECT_TRUE(CVariantList().at(3).isEmpty());
}

TEST(TessaryVariant, NumbersConvertBetweenKinds) {
    // The value is 2^32 + 5 and only its low 32 bits are kept, which leaves 5.
    EXPECT_EQ(CVariant(std::int64_t{0x100000005}).int32Val(), 5);
    // A negative number wraps modulo 2^64, so -1 becomes the largest unsigned value.
    EXPECT_EQ(CVariant(-1).uint64Val(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(CVariant(std::uint64_t{300}).int32Val(), 300);
    EXPECT_EQ(CVariant(true).int32Val(), 1);
    // The fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(CVariant(2.9).int64Val(), 2);
    EXPECT_EQ(CVariant(1e300).int64Val(), 0);  // out of range: no undefined cast
    EXPECT_DOUBLE_EQ(CVariant(std::int64_t{-3}).doubleVal(), -3.0);
}

TEST(TessaryVariant, CopiesAreDeepAndMovesLeaveEmpty) {
    CVariantList inner;
    inner.push_back(CVariant("a"));
    CVariant list{CVariantList(inner)};
    CVariant copy = list;
    CVariant moved = std::move(list);
    EXPECT_EQ(copy, moved);
    EXPECT_TRUE(list.isEmpty());  // NOLINT: the moved-from state is part of the contract
    EXPECT_TRUE(list.listVal().empty());
    // Overwriting one of two equal variants must leave the other's list intact, which would fail
    // if they shared storage.
    copy = CVariant(3);
    EXPECT_EQ(moved.listVal().at(0).stringVal(), "a");
}

// Setting "z" again changes its value to 3 but leaves it in first place, ahead of "a". The JSON
// output relies on this order.
TEST(TessaryVariant, MapKeepsInsertionOrderAndReplacesInPlace) {
    CVariantMap map;
    map.set("z", 1);
    map.set("a", 2);
    map.set("z", 3);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.entries()[0].first, "z");
    EXPECT_EQ(map.get("z").int32Val(), 3);
    EXPECT_TRUE(map.get("missing").isEmpty());
}

TEST(TessaryDataSet, ItemsOutOfRangeReadEmpty) {
    CDataSet set;
    EXPECT_TRUE(set.IsEmpty());
    set.SetCmdId(14002);
    set.Add(CVariant(1));
    EXPECT_FALSE(set.IsEmpty());
    EXPECT_EQ(set.GetAt(0).int32Val(), 1);
    EXPECT_TRUE(set.GetAt(1).isEmpty());
    // This is the largest possible index. A bounds test written as index + 1 <= size would wrap to
    // 0 and let it through.
    EXPECT_TRUE(set.GetAt(static_cast<std::size_t>(-1)).isEmpty());
    EXPECT_TRUE(set.Get("none").isEmpty());
    EXPECT_TRUE(set.GetOptionalData("none").isEmpty());
}

TEST(TessaryDataSet, JsonKeepsOrderAndEscapes) {
    CDataSet set;
    set.Set("msg", CVariant("a\"b\\c\nd \xe4\xb8\xad"));
    set.Set("n", CVariant(-7));
    set.Set("list", CVariant(CVariantList()));
    std::string json;
    ASSERT_TRUE(set.ToJson(json));
    // Quotes, backslashes and the newline are escaped, while the three-byte character passes
    // through as raw UTF-8. Keys come out in the order they were set.
    EXPECT_EQ(json, "{\"msg\":\"a\\\"b\\\\c\\nd \xe4\xb8\xad\",\"n\":-7,\"list\":[]}");
    CDataSet back;
    ASSERT_TRUE(back.FromJson(json));
    EXPECT_EQ(back.Get("msg").stringVal(), set.Get("msg").stringVal());
    EXPECT_EQ(back.Get("n").int32Val(), -7);
}

// A refused text must leave the set untouched, which the "kept" item proves. The very deep text
// must be refused without exhausting the stack. 100 nested lists are too many and the 60 below are
// accepted, so the limit lies between them.
TEST(TessaryDataSet, JsonRefusals) {
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"empty", ""},
        {"not an object", "[1,2]"},
        {"broken", "{\"a\":"},
        {"invalid UTF-8", "{\"a\":\"\xff\"}"},
        {"overlong UTF-8", "{\"a\":\"\xc0\xaf\"}"},
        {"too deep", "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}"},
        {"very deep", std::string(100000, '[')},
        {"trailing", "{} x"},
    };
    for (const auto& [name, text] : refused) {
        SCOPED_TRACE(name);
        CDataSet set;
        set.Set("kept", CVariant(1));
        EXPECT_FALSE(set.FromJson(text));
        EXPECT_EQ(set.Get("kept").int32Val(), 1);  // unchanged
    }
    CDataSet ok;
    EXPECT_TRUE(ok.FromJson("{\"a\":" + std::string(60, '[') + std::string(60, ']') + "}"));
    EXPECT_TRUE(ok.FromJson("{\"s\":\"[[[[\"}"));  // brackets inside strings do not count
}

TEST(TessaryDataSet, ToJsonRefusesInvalidUtf8) {
    CDataSet set;
    set.Set("msg", CVariant("ok\xfe"));
    // The output string is written only on success, so a caller never sees half a document. Keys
    // inside nested maps are checked as well as values.
    std::string json = "untouched";
    EXPECT_FALSE(set.ToJson(json));
    EXPECT_EQ(json, "untouched");
    CVariantMap nested;
    nested.set("\xff", CVariant(1));
    CDataSet keyed;
    keyed.Set("m", CVariant(nested));
    EXPECT_FALSE(keyed.ToJson(json));
}

// Covers each JSON kind. The value of "c" is 2^64 - 1, which fits only an unsigned 64-bit number.
// The second encoding is compared with the first and not with the source text, whose spelling,
// such as -0, need not survive.
TEST(TessaryDataSet, DecodeEncodeDecodeIsStable) {
    const std::string text =
        R"({"a":1,"b":-2,"c":18446744073709551615,"d":1.5,"e":true,"f":null,"g":"x","h":[1,[2,{"i":3}]],"j":{},"k":-0})";
    CDataSet first;
    ASSERT_TRUE(first.FromJson(text));
    EXPECT_EQ(first.Get("c").uint64Val(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(first.Get("h").listVal().at(1).listVal().at(1).mapVal().get("i").int32Val(), 3);
    std::string json;
    ASSERT_TRUE(first.ToJson(json));
    CDataSet second;
    ASSERT_TRUE(second.FromJson(json));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.Get("a").kind(), Kind::Int64);  // -0 and 1 read back as one kind
    EXPECT_EQ(first.Get("k").kind(), Kind::Int64);
    std::string again;
    ASSERT_TRUE(second.ToJson(again));
    EXPECT_EQ(again, json);
}

TEST(TessaryUtf8, ConvertsAndReplacesBrokenSequences) {
    EXPECT_EQ(Tessary::utf8_to_wcs("a\xe4\xb8\xad"), u"a\u4e2d");
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(Tessary::utf8_to_wcs("a\xff"
                                   "b"),
              u"a\uFFFDb");
    // A cut-off sequence gives one replacement character for each of its two bytes, not one for
    // the whole.
    EXPECT_EQ(Tessary::utf8_to_wcs("\xe4\xb8"), u"\uFFFD\uFFFD");
    EXPECT_EQ(Tessary::utf8_to_wcs(static_cast<const char*>(nullptr)), u"");
    EXPECT_FALSE(Tessary::IsValidUtf8("\xed\xa0\x80"));  // a surrogate
    EXPECT_TRUE(Tessary::IsValidUtf8("\xf0\x9f\x98\x80"));
}

}  // namespace
