#include "game/persistence/EpisodeEndTracker.h"

#include <cctype>

namespace Kalvo::Model {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool EpisodeEndTracker::TryAdd(std::string_view storyText, std::string_view episodeText) {
    const std::string story = Lower(storyText), episode = Lower(episodeText);
    for (std::string& record : _recordLs) {
        if (!record.starts_with(story)) continue;
        // Pieces after the first are the episodes; empty pieces are dropped.
        std::size_t start = record.find('/');
        while (start != std::string::npos) {
            const std::size_t end = record.find('/', start + 1);
            const std::string_view piece =
                std::string_view(record).substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
            if (!piece.empty() && piece == episode) return false;
            start = end;
        }
        record += "/" + episode;
        return true;
    }
    _recordLs.push_back(story + "/" + episode);
    return true;
}

}  // namespace Kalvo::Model
