#pragma once
// Data asset at the built-in resource "localization-provider": names the interface text table.
#include "engine/assets/Resources.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Model::DB {

struct LocalizationTableProvider {
    Engine::TextAsset tableUI;  // resource path of the CSV table
    void Fields(Engine::Visitor& v) { v("tableUI", tableUI); }
};

}  // namespace Kalvo::Model::DB
