#pragma once
// The localization table's comma-separated format: rows of cells, quoted cells may hold commas,
// double quotes (doubled) and line breaks (always kept as CR LF).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Kalvo::Localization {

class LocalizationCsv {
public:
    using Row = std::vector<std::string>;
    static constexpr std::size_t MaxCellsPerRow = 1000;

    // Lines end at CR LF, LF or CR; a final line end adds no empty row; an empty line is a row
    // without cells. Cells past MaxCellsPerRow are dropped.
    static std::vector<Row> Parse(std::string_view text);
};

}  // namespace Kalvo::Localization
