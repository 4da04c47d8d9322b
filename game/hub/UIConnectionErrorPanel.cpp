#include "game/hub/UIConnectionErrorPanel.h"

#include "game/core/Manager.h"
#include "game/localization/UILocalizationManager.h"

namespace Kalvo::View {

void UIConnectionErrorPanel::Show() {
    PopupPanel::Show();
    // Not from the tables: this must read even when the content that carries them is missing.
    auto* loc = Managers::Manager::UILocalization();
    const bool ru = loc && loc->LangID() == "ru";
    if (_header) _header->SetText(ru ? "Нет соединения с сервером" : "Unable to connect with server");
    if (_message)
        _message->SetText(ru ? "Проверьте соединение и повторите попытку" : "Check your connection and try again");
}

}  // namespace Kalvo::View
