/*
 * Shows a failure message on a terminal front end that writes to a string, with a key press
 * already queued, and checks the text and how long the screen stayed.
 */
#include "app/kalvo/ErrorScreen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/loop/Reset.h"
#include "engine/loop/Time.h"
#include "engine/render/FrontEnd.h"

namespace {

TEST(ErrorScreen, ShowsTheFailureAsItIsUntilAKeyIsPressed) {
    Engine::Reset();
    std::ostringstream screen;  // what a reader of the terminal mode sees
    Engine::FrontEndOptions options;
    options.inputFd = -1;
    options.out = &screen;
    auto frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Terminal, options);
    Engine::InputEvent key;
    key.kind = Engine::InputEvent::Kind::Key;
    key.key = ' ';
    // Queued before the screen opens, since the call below returns only once the screen has ended.
    frontEnd->Inject(key);
    const std::string message = "cannot start: can't find SO in Resources <app-config>";
    Kalvo::App::ShowErrorScreen(*frontEnd, message);
    EXPECT_NE(screen.str().find(message), std::string::npos) << screen.str();
    // Counts from the Reset at the top of the test.
    EXPECT_EQ(Engine::Time::frameCount(), 1);  // the key ended it at once
    Engine::Reset();
}

}  // namespace
