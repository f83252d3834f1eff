#pragma once
// The hub's data files: the game list with the publisher's web address, and the credits.
#include <optional>
#include <string>
#include <vector>

#include "core/GameInfo.h"
#include "engine/base/Json.h"

namespace Quorvane::Hub {

struct HubGameEntry {
  std::string id;
  std::string sceneName;
  std::string assetBundleName;
  std::string nameKey;
  std::string taglineKey;
  std::string tile;
  std::string interstitial;
  QV_FIELDS(id, sceneName, assetBundleName, nameKey, taglineKey, tile, interstitial)
};

struct HubCatalog {
  std::string publisherWebsite;
  std::vector<HubGameEntry> games;
  std::string hubInterstitial;
  QV_FIELDS(publisherWebsite, games, hubInterstitial)
};

struct CreditsList {
  std::string headingKey;
  std::string thanksKey;
  std::string emptyKey;
  std::vector<std::string> names;
  QV_FIELDS(headingKey, thanksKey, emptyKey, names)
};

struct CreditsComponent {
  std::string id;
  std::string name;
  std::string licence;
  std::string licenceName;
  std::string url;
  std::string noteKey;
  std::string usedBy;
  bool testOnly = false;
  std::string noticeKey;
  QV_FIELDS(id, name, licence, licenceName, url, noteKey, usedBy, testOnly, noticeKey)
};

struct CreditsOpenSource {
  std::string headingKey;
  std::string introKey;
  std::string licenceLineKey;
  std::string usedByKey;
  std::string testOnlyKey;
  std::vector<CreditsComponent> components;
  QV_FIELDS(headingKey, introKey, licenceLineKey, usedByKey, testOnlyKey, components)
};

struct CreditsTeam {
  std::string headingKey;
  std::vector<std::string> lineKeys;
  QV_FIELDS(headingKey, lineKeys)
};

struct CreditsApp {
  std::string name;
  std::string aboutKey;
  CreditsTeam team;
  std::string gamesLineKey;
  QV_FIELDS(name, aboutKey, team, gamesLineKey)
};

struct CreditsData {
  CreditsApp app;
  CreditsList backers;
  CreditsList playtesters;
  CreditsOpenSource openSource;
  QV_FIELDS(app, backers, playtesters, openSource)
};

// The settings key of the publisher's web address; absent means the catalog's default.
inline constexpr const char* PublisherWebsiteKey = "Hub.PublisherWebsite";

// "<Resources>/hub/data/games.json"; none (and an error logged) when it cannot be read.
std::optional<HubCatalog> LoadCatalog(const std::string& file);
std::optional<CreditsData> LoadCredits(const std::string& file);
std::string CatalogFile();
std::string CreditsFile();

// The picture the cover shows while `entry` loads: the hub's own copy, since the game's bundle is
// not loaded yet when it shows.
std::string InterstitialFor(const HubGameEntry& entry);

// A game is offered only when its scene can be built; otherwise it is editor-only.
GameInfo MakeGameInfo(const HubGameEntry& entry);

// The web address the hub opens: the stored setting, else the catalog's default.
std::string PublisherWebsite(const HubCatalog& catalog);

// One name a line, as the credits page shows a list; empty when there are no names.
std::string ListText(const std::vector<std::string>& names);

}  // namespace Quorvane::Hub
