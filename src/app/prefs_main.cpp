// pincut-prefs: reads and writes the encrypted preference store of a data folder by logical key,
// with this build's preference secret. For maintainers and the scenario tests: what a player's store
// holds, and a stored record put in place to see how the game reads it.
//
//   pincut-prefs --data-dir DIR list               logical keys, one a line
//   pincut-prefs --data-dir DIR get KEY            the decrypted text (exit 1 when absent or unreadable)
//   pincut-prefs --data-dir DIR set KEY TEXT       stores TEXT encrypted under KEY
//   pincut-prefs --data-dir DIR get-stored KEY     the stored (encrypted) text as it is on disk
//   pincut-prefs --data-dir DIR set-stored KEY TEXT  stores TEXT as the stored text of KEY, unencrypted:
//                                                  how a damaged or edited entry looks
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "sdk/storage/SecurePrefs.h"

namespace {

int Usage() {
    std::fputs(
        "usage: pincut-prefs --data-dir DIR "
        "(list | get KEY | set KEY TEXT | get-stored KEY | set-stored KEY TEXT)\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() < 3 || args[0] != "--data-dir") return Usage();
    platform::DataFolder::SetPath(std::string(args[1]));
    std::string_view command = args[2];
    auto& store = platform::PreferenceStore::Current();
    const auto& enc = Mabble::SecurePrefs::enc();
    auto wants = [&](size_t n) { return args.size() == 3 + n; };

    if (command == "list" && wants(0)) {
        for (const auto& storeKey : store.Keys()) {
            auto key = enc.DecryptString(storeKey);
            std::printf("%s\n", key ? key->c_str() : "(a key that does not decrypt)");
        }
        return 0;
    }
    if (command == "get" && wants(1)) {
        std::string storeKey = enc.EncryptString(args[3]);
        if (!store.HasKey(storeKey)) return 1;
        auto text = enc.DecryptString(store.GetString(storeKey));
        if (!text) return 1;
        std::printf("%s\n", text->c_str());
        return 0;
    }
    if (command == "get-stored" && wants(1)) {
        std::string storeKey = enc.EncryptString(args[3]);
        if (!store.HasKey(storeKey)) return 1;
        std::printf("%s\n", store.GetString(storeKey).c_str());
        return 0;
    }
    if (command == "set" && wants(2)) return Mabble::SecurePrefs::SaveEncryptedString(args[3], args[4]) ? 0 : 1;
    if (command == "set-stored" && wants(2))
        return store.SetString(enc.EncryptString(args[3]), args[4]) && store.Flush() ? 0 : 1;
    return Usage();
}
