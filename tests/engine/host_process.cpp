// The engine is always loaded into a process that already holds Qt: the
// host links it. Tests that load the engine do the same, so that unloading
// the engine unloads only the engine and not Qt with the system libraries
// under it (some of which keep a few bytes for the life of the process).
#include <QtGlobal>

namespace gridwise_test {

const char* const kHostQtVersion = qVersion();

}  // namespace gridwise_test
