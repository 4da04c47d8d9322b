/*
 * Each car reported through FollowLoadedCar gets a fresh copy of the card template under its card
 * anchor; enabling or disabling the component afterwards only toggles that copy.
 */
#include "game/vehicles/CardAdder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/serialize/Visitor.h"
#include "game/vehicles/CarDummyController.h"
#include "game/vehicles/EmptyPositions.h"

namespace Kalvo::Controller {

void CardAdder::Awake() {
    _onCarSet = FollowLoadedCar(*this, [this](Engine::GameObject& car) { CarUpdated(car); });
}

void CardAdder::CarUpdated(Engine::GameObject& car) {
    auto* anchors = car.GetComponent<EmptyPositions>();
    if (!anchors || !anchors->card || _cardTemplate.empty()) return;
    Engine::Transform& at = *anchors->card;
    for (std::size_t i = 0; i < at.childCount(); ++i) Engine::Destroy(at.GetChild(i)->gameObject());
    _card = &Engine::Instantiate(_cardTemplate, &at);
    // The car may arrive while the adder is disabled, when no OnDisable call would follow to hide
    // the new card.
    _card->SetActive(enabled());
}

void CardAdder::OnEnable() {
    if (_card) _card->SetActive(true);
}

void CardAdder::OnDisable() {
    if (_card) _card->SetActive(false);
}

void CardAdder::Fields(Engine::Visitor& v) { v("_cardTemplate", _cardTemplate); }

}  // namespace Kalvo::Controller
