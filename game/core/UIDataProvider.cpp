/*
 * Asks the resource loader at each call and turns a null result into an exception, so callers need
 * no null check.
 */
#include "game/core/UIDataProvider.h"

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"

namespace Kalvo::Model::DB {

const UIDataProvider& UIDataProvider::Inst() {
    auto inst = Engine::Resources::Load<UIDataProvider>("ui-data-provider");
    if (!inst) throw Engine::InvalidProgramError("Can't find resource 'UIDataProvider'");
    return *inst;
}

}  // namespace Kalvo::Model::DB
