#pragma once
// The size of the screen the game is drawn on, in pixels, as of the last frame drawn (the front
// end sets it each frame; tests may set it).
namespace Engine {

class Screen {
public:
    static float width() { return s_width; }
    static float height() { return s_height; }
    static void Set(float width, float height) {
        s_width = width;
        s_height = height;
    }

private:
    static inline float s_width = 540, s_height = 960;
};

}  // namespace Engine
