#pragma once
// The branch explorer's report: what the routes reached and never reached, their reading times
// and, with the economy, their coin costs; as plain text and as a page of HTML.
#include <string>

#include "app/kalvo-autoplay/Explorer.h"

namespace Kalvo::Autoplay {

std::string CoverageText(const Exploration& e, const std::string& storyName);
std::string CoverageHtml(const Exploration& e, const std::string& storyName);

}  // namespace Kalvo::Autoplay
