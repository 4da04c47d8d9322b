/*
 * Runs a routine from Start that rewrites the text with a growing tail of dots.
 */
#include "game/ui/LoadingTextIndicator.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(LoadingTextIndicator);

void LoadingTextIndicator::Start() { StartRoutine(Cycle()); }

Engine::Routine LoadingTextIndicator::Cycle() {
    // Waiting one update lets a SetText made right after Start still choose the text.
    co_yield Engine::WaitForUpdate{};
    if (!_text) co_return;
    // The base is read once, so each step appends to the original and dots never pile up.
    const std::string t = _text->text();
    static const char* const kDots[] = {"", ".", "..", "..."};
    for (;;) {
        for (const char* dots : kDots) {
            // Checked again after every wait, since the text may have gone meanwhile.
            if (!_text) co_return;
            _text->SetText(t + dots);
            co_yield Engine::WaitForSeconds{_updateInterval};
        }
    }
}

}  // namespace Kalvo::View
