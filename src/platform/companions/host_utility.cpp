// The host utility: the one-way encoding, the workstation's name, the users database path and whether
// a process runs.
#include <sodium.h>
#include <unistd.h>

#include <map>

#include "base/text_rules.h"
#include "platform/companions.h"
#include "platform/companions/sodium_text.h"
#include "platform/companions/standard_companions.h"
#include "platform/datamine.h"

namespace platform {
namespace {

constexpr std::string_view kThisProgram = "OXV.exe";
// Separates this encoding from any other use of the same hash.
constexpr std::string_view kEncodeContext = "Kovestra encoded text v1";

struct Caseless {
  bool operator()(const std::string& a, const std::string& b) const {
    return base::to_lower(a) < base::to_lower(b);
  }
};

// The Datamine stand-in (or a test's recorder playing the package) stands for the package's process.
std::map<std::string, std::function<bool()>, Caseless>& provided_processes() {
  static std::map<std::string, std::function<bool()>, Caseless> processes{
      {std::string(kDatamineProcessName), [] { return datamine_package_running(); }}};
  return processes;
}

class StandardHostUtility : public HostUtility {
 public:
  std::string Encode(std::string_view text) override {
    prepare_sodium();
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, sizeof hash);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kEncodeContext.data()),
                              kEncodeContext.size() + 1);  // with its terminating zero as separator
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    crypto_generichash_final(&state, hash, sizeof hash);
    return hex_text(hash, sizeof hash);
  }

  std::string Common_GetComputerName() override {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
  }

  std::string Common_GetDatabasePath() override {
    return settled_path(companion_settings().database_path).string();
  }

  bool ProcessRunning(std::string_view executable, int count) override {
    if (base::iequals(executable, kThisProgram)) return running_instances() >= count;
    const auto& provided = provided_processes();
    if (auto it = provided.find(std::string(executable)); it != provided.end()) {
      return count <= (it->second() ? 1 : 0);
    }
    return processes_named(executable) >= count;
  }
};

}  // namespace

std::shared_ptr<HostUtility> standard_host_utility() {
  return std::make_shared<StandardHostUtility>();
}

void provide_process(std::string executable, std::function<bool()> running) {
  if (running) {
    provided_processes()[std::move(executable)] = std::move(running);
  } else {
    provided_processes().erase(executable);
  }
}

}  // namespace platform
