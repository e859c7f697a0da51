// docs/scenes.md lists the settings each engine component accepts; the accepted settings are the
// ones its reader asks for, so the table is checked against the readers themselves.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "scene/settings.h"

namespace {

// The rows of the settings table: "| `Image` | … |" → {"Image", the whole row}.
std::vector<std::pair<std::string, std::string>> SettingsRows() {
  std::ifstream in(std::string(VALDORRA_DOCS_DIR) + "/scenes.md");
  std::vector<std::pair<std::string, std::string>> rows;
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("| Type | Settings |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.empty() || line[0] != '|') break;
    if (line.rfind("| `", 0) != 0) continue;
    std::size_t end = line.find('`', 3);
    rows.emplace_back(line.substr(3, end - 3), line);
  }
  return rows;
}

TEST(SettingsDoc, EveryAcceptedSettingOfAnEngineComponentIsDocumented) {
  vt::Harness h;
  auto rows = SettingsRows();
  ASSERT_GE(rows.size(), 10u) << "the table of docs/scenes.md was not found";
  int checked = 0;
  for (const auto& [type, row] : rows) {
    SCOPED_TRACE(type);
    const eng::ClassInfo* info = h.registry.Find(type);
    if (!info || !info->configure) continue;  // a game class documented by its fields
    auto object = h.New("Probe");
    eng::Component* c = object->AddComponent(info->create(), info->type, info);
    const nlohmann::json empty = nlohmann::json::object();
    eng::RefResolver refs;
    refs.find = [](std::string_view) -> eng::Object* { return nullptr; };
    refs.findComponent = [](std::string_view) -> eng::Component* { return nullptr; };
    eng::SettingsLog log;
    eng::Settings s(log, empty, "", refs, h.resources, false);
    info->configure(*c, s);
    std::vector<std::string> asked = log.AskedKeys();
    EXPECT_FALSE(asked.empty());
    for (const std::string& key : asked)
      EXPECT_NE(row.find("`" + key + "`"), std::string::npos) << "docs/scenes.md does not list '" << key << "'";
    ++checked;
  }
  EXPECT_EQ(checked, 10) << "every engine component with settings has its row";
}

}  // namespace
