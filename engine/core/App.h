#pragma once
// Facts about the running program that game code asks for: version, platform, play state.
#include <string>

namespace Engine {

enum class Platform { Linux, Android, IPhone, Editor };

class App {
public:
    static std::string version();
    static std::string productName() { return "Kalvo"; }
    static bool isEditor() { return false; }
    // True once the frame loop has begun and until Engine::Reset or Quit.
    static bool isPlaying() { return s_playing; }
    static void SetPlaying(bool playing) { s_playing = playing; }
    static Platform platform() { return Platform::Linux; }
    static bool isMobilePlatform() { return false; }
    // The per-user data folder (Paths::DataDir).
    static std::string persistentDataPath();

    // Frames per second the window front end aims at.
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps > 0 ? fps : 60; }
    // Whether the screen may dim and sleep while the game runs.
    static bool screenNeverSleeps() { return s_screenNeverSleeps; }
    static void SetScreenNeverSleeps(bool never) { s_screenNeverSleeps = never; }

private:
    static inline bool s_playing = false;
    static inline int s_targetFrameRate = 60;
    static inline bool s_screenNeverSleeps = false;
};

}  // namespace Engine
