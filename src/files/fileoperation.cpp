#include "files/fileoperation.h"

#include <exception>

#include "model/errors.h"
#include "model/errortext.h"
#include "model/store.h"
#include "model/ui.h"

namespace tml {

bool RunFileOperation(const std::string& location, const std::function<void()>& operation) {
    const auto before = SnapshotStore();
    int number = 0;
    std::string description, source;
    try {
        operation();
        return true;
    } catch (const RuntimeError& e) {
        number = e.number();
        description = e.detail();
        source = e.source();
    } catch (const std::exception& e) {
        number = kErrDeviceIo;
        description = e.what();
    }
    RestoreStore(*before);
    g.ErrorLocation = location;
    if (number > 0) MsgBox(FnErrorMessageText(number, description, source, g.ErrorLocation));
    return false;
}

}  // namespace tml
