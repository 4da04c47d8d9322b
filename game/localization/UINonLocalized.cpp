#include "game/localization/UINonLocalized.h"


namespace Kalvo::Localization {


}  // namespace Kalvo::Localization
