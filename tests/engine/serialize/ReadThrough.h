#pragma once
// A record read from JSON text by either reader: from the document (as saves are read) or from
// the DOM (as scenes and data assets are read). The two must agree.
#include <string>

#include "engine/serialize/JsonDocumentReader.h"
#include "engine/serialize/JsonParser.h"
#include "engine/serialize/JsonReader.h"

namespace EngineTesting {

template <class T>
T ThroughDocument(const std::string& text) {
    T record;
    Engine::ParseJsonInto(text, record);
    return record;
}

template <class T>
T ThroughDom(const std::string& text) {
    T record;
    const nlohmann::json root = Engine::ParseJsonObject(text);
    Engine::JsonReader r(root);
    record.Fields(r);
    return record;
}

}  // namespace EngineTesting
