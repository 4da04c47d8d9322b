#pragma once
// The build's configuration: ads set-up, developer switches, publisher data, content addresses
// and the save-file cipher key, read once from the built-in resource "app-config".
#include <string>
#include <vector>

#include "engine/serialize/Visitor.h"

namespace Kalvo::Model::DB {

class ApplicationConfig {
public:
    struct Ads {
        bool isEnabled = false;
        bool isTestMode = true;
        bool isPerPlacementLifecycle = true;
        bool disableNonRewardable = false;
        std::string gameIdAndroid = "<not-set>";
        std::string gameIdIos = "<not-set>";
        std::string idRewardedAndroid, idRewardedIos, idInterstitialAndroid, idInterstitialIos;

        const std::string& PlatformGameId() const { return gameIdAndroid; }
        const std::string& PlatformIdRewarded() const { return idRewardedAndroid; }
        const std::string& PlatformIdInterstitial() const { return idInterstitialAndroid; }
        static Ads Default() { return {}; }

        void Fields(Engine::Visitor& v) {
            v("isEnabled", isEnabled)("isTestMode", isTestMode)("isPerPlacementLifecycle", isPerPlacementLifecycle)(
                "disableNonRewardable", disableNonRewardable)("gameIdAndroid", gameIdAndroid)("gameIdIos", gameIdIos)(
                "idRewardedAndroid", idRewardedAndroid)("idRewardedIos", idRewardedIos)(
                "idInterstitialAndroid", idInterstitialAndroid)("idInterstitialIos", idInterstitialIos);
        }
    };

    struct DevGUI {
        bool showAppInfo = false;
        bool showSkipButton = false;
        bool showHubCupCoffeeButtons = false;
        bool showFastMode = false;
        void Fields(Engine::Visitor& v) {
            v("showAppInfo", showAppInfo)("showSkipButton", showSkipButton)(
                "showHubCupCoffeeButtons", showHubCupCoffeeButtons)("showFastMode", showFastMode);
        }
    };

    struct Publisher {
        std::string defaultIcon;  // resource path of the picture
        std::string versionString;
        std::string bundleId;
        int versionNumber = 0;
        void Fields(Engine::Visitor& v) {
            v("defaultIcon", defaultIcon)("versionString", versionString)("bundleId", bundleId)(
                "versionNumber", versionNumber);
        }
    };

    struct CDN {
        std::vector<std::string> urls;
        int activeIndex = 0;
        // The active base address; empty when activeIndex is outside urls.
        std::string active() const;
        void Fields(Engine::Visitor& v) { v("urls", urls)("activeIndex", activeIndex); }
    };

    // The key every save file is enciphered with: 32 characters whose UTF-8 bytes are the AES-256
    // key. Only the configuration asset holds it; files already written read only with the
    // shipped value. Empty when the asset does not set it.

    Ads _ads;
    DevGUI _devGUI;
    Publisher _pub;
    CDN _cdn;
    std::string saveKey;

    void Fields(Engine::Visitor& v) {
        v("_ads", _ads)("_devGUI", _devGUI)("_pub", _pub)("_cdn", _cdn)("saveKey", saveKey);
    }

    // Loaded on first use and kept; a missing asset is the InvalidProgramError "can't find SO in Resources".
    static const ApplicationConfig& Instance();
    static std::string buildNumber();
    // Logs "CDN base url: '<address>'" each time.
    static std::string activeCDN();
    // Empties the downloaded content cache; logs whether that worked.
    static bool ClearDownloadCache();
};

}  // namespace Kalvo::Model::DB
