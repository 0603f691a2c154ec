// Drumlet's XML parser: reads a file and reports its elements, in document
// order, to a Markwell handler. Documents with a DTD are refused, entities
// are not expanded and nothing is fetched from the network.
#pragma once

#include <string>

#include "hosts/merrowin/xml/XMLHandler.h"

class XMLParser {
public:
    virtual ~XMLParser() = default;
    // filename is a Windows-form GBK path. schemaName and resourceGroup are
    // accepted for the callers' sake and not used. False when the file cannot
    // be read or is not well-formed; the events up to the fault have been
    // delivered by then.
    virtual bool parse(XMLHandler& handler, const std::string& filename,
                       const std::string& schemaName, const std::string& resourceGroup) = 0;
    // The same on a document held in memory.
    virtual bool parseText(XMLHandler& handler, const std::string& document) = 0;
};

XMLParser* createXMLParser();
void destroyXMLParser(XMLParser* parser);
