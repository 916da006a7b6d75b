#include "model/errortrap.h"

#include <exception>

#include "model/errors.h"
#include "model/errortext.h"
#include "model/store.h"
#include "model/ui.h"

namespace tml {

bool RunUnderErrorTrap(const std::string& location, const std::function<void()>& command,
                       const std::function<void()>& undo) {
    int number = 0;
    std::string description, source;
    try {
        command();
        return true;
    } catch (const RuntimeError& e) {
        number = e.number();
        description = e.detail();
        source = e.source();
    } catch (const std::exception& e) {
        number = kErrDeviceIo;
        description = e.what();
    }
    if (undo) undo();
    g.ErrorLocation = location;
    if (number > 0) MsgBox(FnErrorMessageText(number, description, source, g.ErrorLocation), vbOKOnly);
    return false;
}

}  // namespace tml
