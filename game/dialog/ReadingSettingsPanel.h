#pragma once
// The reading settings as a sheet of rows, one per setting (text speed, auto-advance, skipping
// unread lines, timed choices, easy gestures, text size, high contrast, reduced motion): a press
// on a row (or Enter on it) steps to its next value, which the dialog screen follows at once and
// the device preferences keep. Its Close button or Escape closes it. Built in code over a canvas,
// from the hub's settings and from the in-game menu.
#include <string>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/BackStack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dialog/ReadingSettings.h"

namespace Kalvo::View::DialogSystem {

class ReadingSettingsPanel final : public Engine::Component {
public:
    static constexpr int kRows = 8;
    // The text speeds a player steps through, letters per second (0: at once).
    static constexpr int kTextSpeeds[] = {0, 20, ReadingSettings::kPlayerTextSpeed, 80};

    // Adds the panel as the last (top-most) child of `parent`, closed.
    static ReadingSettingsPanel& Build(Engine::GameObject& parent);

    void Open();
    void Close();
    bool IsOpen() const;
    // Steps the row's setting to its next value, applies and stores it.
    void Step(int row);
    // The row's label and value as shown, in the interface language.
    std::string RowText(int row) const;

    Engine::Button* RowButton(int row) const { return _rows[static_cast<std::size_t>(row)].get(); }
    Engine::Button* CloseButton() const { return _close.get(); }

protected:
    void OnDestroy() override;

private:
    void Refresh();

    Engine::Ref<Engine::GameObject> _sheet;
    Engine::Ref<Engine::Text> _title, _closeLabel;
    std::vector<Engine::Ref<Engine::Button>> _rows;
    std::vector<Engine::Ref<Engine::Text>> _labels;
    Engine::Ref<Engine::Button> _close;
    std::vector<Engine::Connection> _connections;
    Engine::BackStack::Entry _back;
};

}  // namespace Kalvo::View::DialogSystem
