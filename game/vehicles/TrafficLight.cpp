/*
 * Stores the colour mask and shows a lamp when its bit is set, skipping unassigned lamps: Red |
 * Yellow is 3, so red and yellow show and green goes dark.
 */
#include "game/vehicles/TrafficLight.h"

#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

void TrafficLight::SetColor(TrafficLightColor col) {
    _activeColor = col;
    if (_red) _red->SetActive(Has(col, TrafficLightColor::Red));
    if (_yellow) _yellow->SetActive(Has(col, TrafficLightColor::Yellow));
    if (_green) _green->SetActive(Has(col, TrafficLightColor::Green));
}

void TrafficLight::Fields(Engine::Visitor& v) { v("_red", _red)("_yellow", _yellow)("_green", _green)("_hasYellow", _hasYellow); }

}  // namespace Kalvo::Controller
