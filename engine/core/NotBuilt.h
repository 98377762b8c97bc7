#pragma once
// Behaviour a later change builds calls notBuiltYet where it will run, so that the log shows, once per name,
// which unbuilt paths play reaches, and a soak can list them. Names read "Class.method".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Logs "not built yet: <name>" the first time the name is reached. Returns false (nothing was done), so a
// placeholder that answers whether it acted can return it.
bool notBuiltYet(std::string_view name);

// The names reached since the last clear, in the order first reached.
std::vector<std::string> notBuiltReached();
// Forgets the names reached, so each logs again the next time.
void clearNotBuiltReached();

}  // namespace engine
