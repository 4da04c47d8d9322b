#pragma once
// The back-log over the dialog screen: the latest lines shown with their speakers and the options
// picked, newest at the bottom. H or the wheel turned up opens it; the wheel, the arrow and page
// keys scroll it; Escape, H or its Close button close it. While it is open the lines below wait.
// Built in code over the dialog screen's canvas (see Build).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/BackStack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dialog/Backlog.h"

namespace Kalvo::View::DialogSystem {

class HistoryPanel final : public Engine::Component {
public:
    static constexpr int kEntriesShown = 12;  // the text a page holds, at most

    // Adds the panel as the last (top-most) child of `canvas`, closed.
    static HistoryPanel& Build(Engine::GameObject& canvas);

    void Open();
    void Close();
    bool IsOpen() const;
    // Older entries by `entries` (negative: newer), within the back-log.
    void Scroll(int entries);
    int Offset() const { return _offset; }

    // The text of a page of the latest `count` entries above `offset`, as rich text.
    static std::string PageText(const Backlog& log, int offset, int count = kEntriesShown);

    Engine::Text* Log() const { return _log.get(); }
    Engine::Button* CloseButton() const { return _close.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    Engine::Ref<Engine::GameObject> _sheet;
    Engine::Ref<Engine::Text> _log, _title, _closeLabel;
    Engine::Ref<Engine::Button> _close;
    Engine::Connection _closeClick;
    Engine::BackStack::Entry _back;
    int _offset = 0;  // entries hidden below the page, newest first
    float _laidOutScale = 0;
    bool _laidOut = false;  // laid out with the page's size on screen
};

}  // namespace Kalvo::View::DialogSystem
