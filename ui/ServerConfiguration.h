#pragma once
// Reads the configuration document when its scene starts: whether the
// advertisement buttons show, and whether this client is too old to play.
// The document is a text given to the component (a template setting, or set
// by whoever fetched it before the scene starts); nothing is fetched here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Config.h"
#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace torvane {

class ServerConfiguration : public SingletonComponent<ServerConfiguration> {
  TORVANE_COMPONENT(ServerConfiguration)
  // What the too-old dialog says.
  static constexpr const char* TooOldText = "客户端版本过低，请重新下载";

  // This client's own version: 999 on the platforms the game ships on
  // (Android, the Windows player, the browser), 0 anywhere else.
  static int32_t ClientVersion();

  // Hosts whose https download pages may be opened: a setting of the
  // program, empty by default so that no address from the downloaded
  // document is opened until the program names its hosts.
  static inline std::vector<std::string> m_pDownloadHostAllowList;
  // Whether the address may be opened: https, a host on the allow-list (any
  // letter case, an optional port), nothing the system opener would refuse.
  // Otherwise false and why.
  static bool IsAllowedDownloadURL(std::string_view sURL, std::string& sWhy);

  // Reads m_sJsonText into m_pConfig, switches the advertisement switches
  // and, for a too-old client, asks the player to download a new one. Text
  // that yields no record gives the default configuration and leaves the
  // switches as they are.
  void LoadWebJsonConfig();

  // Empty until the document has been read; from then on always set.
  std::optional<Config> m_pConfig;
  // The document text last read.
  std::string m_sResultJson;
  // The document to read.
  std::string m_sJsonText;
  // Advertisement buttons and groups to show or hide. Kept here until the
  // advertisement manager, which owns the registered switches, exists.
  std::vector<Ref<GameObject>> m_pADSwitchGoList;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static const RegisterComponent<ServerConfiguration> s_Registration;
};

}  // namespace torvane
