// Build tool: writes one supplied database file from its text sources.
//   torvane_mkdata <output database> <source>...
// The file is built under a temporary name and moved into place only when complete, so a
// failed build never leaves a half-written database where the program looks for it.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/value/Names.h"
#include "data/SupplySource.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: torvane_mkdata <output database> <source>...\n";
    return 2;
  }
  const fs::path output = argv[1];
  const fs::path partial = output.string() + ".partial";
  try {
    std::vector<supply::TableSource> tables;
    for (int i = 2; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      if (!in) throw std::runtime_error(std::string(argv[i]) + ": cannot be read");
      std::ostringstream text;
      text << in.rdbuf();
      for (auto& table : supply::parse(text.str(), argv[i])) {
        for (auto& known : tables)
          if (tv::sameName(known.name, table.name))
            throw std::runtime_error(std::string(argv[i]) + ": table " + table.name +
                                     " is also given in another source");
        tables.push_back(std::move(table));
      }
    }
    fs::create_directories(output.parent_path());
    fs::remove(partial);
    {
      auto database = db::Database::create(partial.string());
      supply::write(*database, tables);
      database->close();
    }
    fs::rename(partial, output);
  } catch (const tv::AppError& error) {
    std::cerr << output.string() << ": error " << error.number() << ": " << error.description()
              << "\n";
    std::error_code ec;
    fs::remove(partial, ec);
    return 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    std::error_code ec;
    fs::remove(partial, ec);
    return 1;
  }
  return 0;
}
