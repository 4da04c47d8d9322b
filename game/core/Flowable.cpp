/*
 * Gives each flow the short name of its dynamic type.
 */
#include "game/core/Flowable.h"

#include "engine/core/TypeName.h"

namespace Kalvo::Model::Flowables {

std::string Flowable::Name() const { return Engine::ShortTypeName(typeid(*this)); }

}  // namespace Kalvo::Model::Flowables
