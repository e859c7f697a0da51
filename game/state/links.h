// The addresses the game opens: store pages and download links by market, read from the game's own
// settings file (assets/Config/Links.json, described in docs/links.md). Nothing else ever decides
// what is opened, and only the address forms a store uses are accepted, so a damaged or edited file
// cannot make the game open anything else.
#pragma once

#include <array>
#include <string>

namespace eng {
class Resources;
}

namespace game {

struct Links {
  // By market value 0 (Google Play), 1 (ONE store), 2 (App Store).
  std::array<std::string, 3> moreGames;  // the maker's page listing its games
  std::array<std::string, 3> review;     // the game's review page in the store app
  std::string downloadGooglePlay;        // short download links, shared with friends
  std::string downloadOneStore;
  std::string appStoreKorean;  // the App Store web page by language
  std::string appStoreJapanese;
  std::string appStoreDefault;
};

// Reads the links; an entry that is missing or not an accepted address stays empty (nothing opens).
const Links& GameLinks(eng::Resources& resources);
// True for the address forms the game may open: https pages, and the stores' own app links.
bool IsAcceptedAddress(const std::string& url);

}  // namespace game
