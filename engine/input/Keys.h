#pragma once
// Key codes of the key events: a character for the keys that type one, SDL's codes for the rest
// (the window front end checks that they agree).
namespace Engine::Keys {

constexpr int Tab = '\t', Return = '\r', Escape = 27, Space = ' ';
constexpr int Right = 0x4000004F, Left = 0x40000050, Down = 0x40000051, Up = 0x40000052;
constexpr int PageUp = 0x4000004B, PageDown = 0x4000004E;
constexpr int Backspace = '\b', Backquote = '`', F1 = 0x4000003A;

}  // namespace Engine::Keys
