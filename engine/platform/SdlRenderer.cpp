/*
 * Opens an SDL window, turns draw lists into pixels in it, and translates SDL events into the
 * engine's input events. Create() starts the SDL libraries and fills an Impl, whose destructor
 * undoes as much as was started, so a failure halfway unwinds by the same path as a normal close.
 * Present() and Screenshot() both have DrawScene() bring the 3D view into a texture, then let the
 * painter lay the UI over it. The cached window and drawable sizes serve both directions: they
 * size the scene texture and scale pointer positions, and Poll() refreshes them when the window
 * changes size.
 */
#include "engine/platform/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/GlScenePass.h"
#include "engine/input/Keys.h"
#include "engine/platform/SdlPainter.h"
#include "engine/render/PngFile.h"

// Poll() passes SDL's key codes on without a table, so the build must stop if one of these
// constants no longer equals SDL's.
static_assert(Engine::Keys::Up == SDLK_UP && Engine::Keys::Down == SDLK_DOWN && Engine::Keys::Left == SDLK_LEFT &&
              Engine::Keys::Right == SDLK_RIGHT && Engine::Keys::PageUp == SDLK_PAGEUP &&
              Engine::Keys::PageDown == SDLK_PAGEDOWN && Engine::Keys::Escape == SDLK_ESCAPE &&
              Engine::Keys::Return == SDLK_RETURN && Engine::Keys::Tab == SDLK_TAB && Engine::Keys::Space == SDLK_SPACE &&
              Engine::Keys::Backspace == SDLK_BACKSPACE && Engine::Keys::Backquote == SDLK_BACKQUOTE &&
              Engine::Keys::F1 == SDLK_F1);

namespace Engine {

// Owns the window and what hangs on it. The pointers start null and Create() fills them one after
// another, so the destructor has to cope with a partly built object.
struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    int drawW = 0, drawH = 0;  // drawable size in pixels
    int winW = 0, winH = 0;    // window size in points
    // The 3D view: drawn by OpenGL off screen, then copied under the UI.
    std::unique_ptr<GlScenePass> scenePass;
    // Set when the OpenGL pass could not be created, so the reason is logged once and the attempt
    // is not repeated on the next frames.
    bool scenePassFailed = false;
    // Belongs to the renderer and is remade when the drawable size differs from sceneW x sceneH.
    SDL_Texture* sceneTexture = nullptr;
    int sceneW = 0, sceneH = 0;
    std::vector<std::uint8_t> scenePixels;
    std::vector<SDL_GameController*> controllers;

    // The order matters: controllers close before their subsystem stops, the painter goes while
    // the renderer and SDL_ttf still work, and textures go before the renderer that made them. The
    // video subsystem comes last because the window needs it.
    ~Impl() {
        for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
        // Create() does not insist on controller support, so whether it started is asked here.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        painter.reset();
        if (sceneTexture) SDL_DestroyTexture(sceneTexture);
        scenePass.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        IMG_Quit();
        if (TTF_WasInit()) TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Reads both sizes together, since the pointer scale is the ratio of one to the other.
    void UpdateSize() {
        SDL_GetWindowSize(window, &winW, &winH);
        SDL_GetRendererOutputSize(renderer, &drawW, &drawH);
    }
    // Pointer positions come in window points; the UI lays out in drawable pixels (high DPI).
    float scaleX() const { return winW > 0 ? static_cast<float>(drawW) / static_cast<float>(winW) : 1.f; }
    // With 1920 drawable pixels over a 960-point window the scale is 2, so a pointer at 100 lands
    // on pixel 200. A window height of 0 gives 1 instead of a division by zero.
    float scaleY() const { return winH > 0 ? static_cast<float>(drawH) / static_cast<float>(winH) : 1.f; }

    // The frame's 3D view as a texture of the output's size, or nullptr when it has none.
    SDL_Texture* DrawScene(const DrawList& frame) {
        if (!frame.scene || drawW <= 0 || drawH <= 0) return nullptr;
        // The pass is created at the first frame that has a scene, so a UI-only run never starts
        // it.
        if (!scenePass && !scenePassFailed) {
            std::string error;
            scenePass = GlScenePass::Create(&error);
            if (!scenePass) {
                scenePassFailed = true;
                SDL_Log("the 3D view is off: %s", error.c_str());
            }
        }
        if (!scenePass) return nullptr;
        // A resize makes the old texture the wrong size. If creating the new one fails, the
        // pointer stays null and the next frame tries again.
        if (!sceneTexture || sceneW != drawW || sceneH != drawH) {
            if (sceneTexture) SDL_DestroyTexture(sceneTexture);
            sceneTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, drawW, drawH);
            sceneW = drawW;
            sceneH = drawH;
            if (!sceneTexture) return nullptr;
        }
        scenePass->Draw(*frame.scene, drawW, drawH, scenePixels);
        // The row pitch is in bytes, four per pixel: a 540-pixel row takes 2160.
        SDL_UpdateTexture(sceneTexture, nullptr, scenePixels.data(), drawW * 4);
        return sceneTexture;
    }
};

namespace {

// A portrait phone screen is taller than most desktops: the window opens scaled down, same shape,
// to fit the display's usable area with a margin for the title bar.
std::pair<int, int> FitToDisplay(int width, int height) {
    SDL_Rect usable;
    // When the display cannot be measured, the size asked for is used unchanged.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {width, height};
    // The tighter side decides, and the cap of 1.0 means the window is never enlarged. Asking for
    // 1080 x 1920 on a usable area of 1920 x 1040 gives min(1, 1.64, 0.498), so the window opens
    // at 538 x 956.
    const double scale = std::min({1.0, 0.92 * usable.w / width, 0.92 * usable.h / height});
    return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

}  // namespace

int ControllerButtonKey(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Keys::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Keys::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Keys::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Keys::Right;
        case SDL_CONTROLLER_BUTTON_A: return Keys::Return;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START: return Keys::Escape;
        case SDL_CONTROLLER_BUTTON_X: return Keys::Space;
        case SDL_CONTROLLER_BUTTON_Y: return 'h';
        default: return 0;
    }
}

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const SdlOptions& options, std::string* error) {
    // SDL_GetError() is read at once, before the return destroys the Impl and its teardown calls
    // into SDL again.
    auto fail = [&](const char* what) -> std::unique_ptr<SdlRenderer> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // Stops SDL from making touch events out of mouse events. Poll() drops the mouse events SDL
    // makes out of touches, so one press is reported once whichever device it came from.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (options.software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    // Made only after video has started, because its destructor stops video. From here on an early
    // return releases what has been set up so far.
    auto impl = std::make_unique<Impl>();
    // Without controller support the game still plays by mouse, touch and keyboard.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (TTF_Init() != 0) return fail("SDL_ttf");
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A hidden window (tests, screenshots) keeps the size asked for.
    const auto [width, height] = options.hidden || options.exactSize ? std::pair{options.width, options.height}
                                                : FitToDisplay(options.width, options.height);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!impl->window) return fail("window");
    Uint32 rflags = options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    impl->renderer = SDL_CreateRenderer(impl->window, -1, rflags);
    // Without an accelerated renderer, the software one still gives a working window.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) return fail("renderer");
    impl->painter = std::make_unique<SdlPainter>(impl->renderer, PainterOptions{options.fontDir, options.spriteDir});
    // width() and height() return the cached sizes, so these must be filled before the object is
    // handed out.
    impl->UpdateSize();
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

float SdlRenderer::width() const { return static_cast<float>(_impl->drawW); }
float SdlRenderer::height() const { return static_cast<float>(_impl->drawH); }

void SdlRenderer::Present(const DrawList& frame) {
    // DrawScene() runs as the argument, so the scene texture is ready before the painter clears
    // the output and starts drawing.
    _impl->painter->Draw(frame, _impl->DrawScene(frame));
    SDL_RenderPresent(_impl->renderer);
}

bool SdlRenderer::Screenshot(const DrawList& frame, const std::string& path) {
    // The back buffer is undefined after a present, so the frame is drawn again to be read.
    _impl->painter->Draw(frame, _impl->DrawScene(frame));
    RgbaImage image;
    image.width = _impl->drawW;
    image.height = _impl->drawH;
    if (image.width <= 0 || image.height <= 0) return false;
    // The cast comes first so that the multiplication is done in std::size_t rather than int.
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(),
                             image.width * 4) != 0)
        return false;
    return WritePng(path, image);
}

// Empties SDL's queue into `out`, adding to what it already holds. In the switch, break leads to
// the push at the bottom, while continue leaves the event out or has already dealt with it.
void SdlRenderer::Poll(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.kind = InputEvent::Kind::Quit;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
                // Refreshed before width() and height() are read below, so the event carries the
                // new size and later pointer events use the new scale.
                _impl->UpdateSize();
                ev.kind = InputEvent::Kind::Resize;
                ev.x = width();
                ev.y = height();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) continue;
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
                ev.x = e.button.x * _impl->scaleX();
                ev.y = e.button.y * _impl->scaleY();
                break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                ev.kind = InputEvent::Kind::PointerMove;
                ev.x = e.motion.x * _impl->scaleX();
                ev.y = e.motion.y * _impl->scaleY();
                // On a desktop the pointer stands in for the device tilt.
                InputEvent tilt;
                tilt.kind = InputEvent::Kind::Tilt;
                // Maps the window's width to -1..1 from left to right, and its height to 1..-1
                // from top to bottom. In a 540-pixel-wide window x = 405 gives 405 / 540 * 2 - 1 =
                // 0.5. The clamp holds positions outside the window to the ends.
                tilt.ax = std::clamp(ev.x / std::max(1.f, width()) * 2 - 1, -1.f, 1.f);
                tilt.ay = std::clamp(1 - ev.y / std::max(1.f, height()) * 2, -1.f, 1.f);
                tilt.az = -1;
                // One motion yields two events, so both are pushed here and the common push is
                // skipped.
                out.push_back(ev);
                out.push_back(tilt);
                continue;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                ev.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                          : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                   : InputEvent::Kind::PointerMove;
                // SDL gives finger positions as fractions of the window, so they scale by the
                // drawable size directly: 0.5 across 1080 pixels is 540.
                ev.x = e.tfinger.x * width();
                ev.y = e.tfinger.y * height();
                // Shortens SDL's 64-bit finger id to a small int: id 2005 becomes 5 + 1 = 6.
                ev.pointerId = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // SDL sends button events only for opened controllers. The handle is kept so the
                // destructor can close it.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) _impl->controllers.push_back(c);
                continue;
            case SDL_CONTROLLERBUTTONDOWN:
                ev.kind = InputEvent::Kind::Key;
                ev.key = ControllerButtonKey(e.cbutton.button);
                // A button without a key produces no event.
                if (ev.key == 0) continue;
                break;
            case SDL_MOUSEWHEEL:
                ev.kind = InputEvent::Kind::Wheel;
                // With flipped (natural) scrolling SDL reports the opposite sign, which is turned
                // back so that a wheel step has one meaning.
                ev.y = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                break;
            case SDL_KEYDOWN:
                ev.kind = InputEvent::Kind::Key;
                ev.key = static_cast<int>(e.key.keysym.sym);
                break;
            case SDL_TEXTINPUT:
                ev.kind = InputEvent::Kind::Text;
                ev.text = e.text.text;
                break;
            default:
                continue;
        }
        out.push_back(ev);
    }
}

}  // namespace Engine
