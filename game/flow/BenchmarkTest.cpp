/*
 * Draws two grids of cells and measures how many frames per second the device reaches with them.
 * Start builds the grids, Update counts frames, and StartTestAsync compares that count before and
 * after the measuring time to choose a quality level. It then unloads its own scene, so a
 * component serves for one test.
 */
#include "game/flow/BenchmarkTest.h"

#include "engine/async/Delay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CLog.h"

namespace Kalvo::Controller {

void BenchmarkTest::Fields(Engine::Visitor& v) {
    v("_opaqueX", _opaqueX)("_opaqueY", _opaqueY)("_opaqueZ", _opaqueZ)("_transparentX", _transparentX)(
        "_transparentY", _transparentY)("_transparentZ", _transparentZ)("_spacingX", _spacingX)(
        "_spacingY", _spacingY)("_spacingZ", _spacingZ)("_waitSeconds", _waitSeconds)(
        "_fpsReadDuration", _fpsReadDuration);
}

void BenchmarkTest::Start() {
    BuildGrid(_opaqueX, _opaqueY, _opaqueZ, 1.f);
    BuildGrid(_transparentX, _transparentY, _transparentZ, 0.35f);
}

// Depth is drawn as a shift and a shrink, so every layer lies over the one behind it.
void BenchmarkTest::BuildGrid(int nx, int ny, int nz, float alpha) {
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                auto& o = gameObject().scene()->CreateObject("Cell");
                o.transform().SetParent(&transform(), false);
                auto& r = o.AddComponent<Engine::RectTransform>();
                // Each layer loses 0.08 of the full size: the sixth, z = 5, has scale 0.6. From z
                // = 13 on the scale would be negative, so a grid can have at most 13 layers.
                const float scale = 1.f - 0.08f * static_cast<float>(z);
                // Centred on the parent: with 8 columns 40 apart, layer 0 runs from -140 to 140.
                // Layer 1 shrinks to 0.92 and shifts by 25, so it starts at -103.8.
                r.anchoredPosition = {(static_cast<float>(x) - (nx - 1) / 2.f) * _spacingX * scale + _spacingZ * z,
                                      (static_cast<float>(y) - (ny - 1) / 2.f) * _spacingY * scale};
                r.sizeDelta = {_spacingX * 0.8f * scale, _spacingY * 0.8f * scale};
                auto& image = o.AddComponent<Engine::Image>();
                image.color = {0.2f + 0.1f * z, 0.3f, 0.6f, alpha};
            }
}

Engine::Task<BenchmarkTest::ELevel> BenchmarkTest::StartTestAsync() {
    CLog::Info("BenchmarkTest: Starting the test. Waiting " + std::to_string(static_cast<int>(_waitSeconds)) +
               " seconds to settle.");
    Utils::GraphicsQuality::SetLevel(ELevel::High, false);
    co_await Engine::Delay(static_cast<int>(_waitSeconds * 1000));
    CLog::Info("BenchmarkTest: Testing for " + std::to_string(static_cast<int>(_fpsReadDuration)) + " seconds");
    // Only frames after the settling time count: 150 in 5 seconds make 30 and give High, 149 make
    // 29.8 and give Low.
    const long long first = _frames;
    co_await Engine::Delay(static_cast<int>(_fpsReadDuration * 1000));
    const float fps = static_cast<float>(_frames - first) / _fpsReadDuration;
    const ELevel result = LevelFor(fps);
    CLog::Info("BenchmarkTest: Result: '" + Utils::GraphicsQuality::ToString(result) + "'");
    // Comes last because this component belongs to the scene; the result is already in a local.
    Engine::Scenes().Unload(*gameObject().scene());
    co_return result;
}

}  // namespace Kalvo::Controller
