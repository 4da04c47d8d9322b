#pragma once
// The on-screen developer information: one line of text per line key ("appver", "inkver").
#include <map>
#include <string>
#include <string_view>

namespace Kalvo {

class DevInfo {
public:
    static void SetLine(std::string_view key, std::string_view text) { lines()[std::string(key)] = std::string(text); }
    static const std::map<std::string, std::string, std::less<>>& Lines() { return lines(); }

private:
    static std::map<std::string, std::string, std::less<>>& lines() {
        static std::map<std::string, std::string, std::less<>> l;
        return l;
    }
};

}  // namespace Kalvo
