#include "game/core/Flowable.h"

#include "game/core/Extenssions.h"

namespace Kalvo::Model::Flowables {

std::string Flowable::Name() const { return Extenssions::ShortTypeName(typeid(*this)); }

}  // namespace Kalvo::Model::Flowables
