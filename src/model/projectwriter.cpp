/*
 * Turns a writer's lifetime into a Begin and End pair.
 */
#include "model/projectwriter.h"

namespace tml {

namespace {
ProjectWriteWatch* installed = nullptr;
}  // namespace

void InstallProjectWriteWatch(ProjectWriteWatch* watch) { installed = watch; }

// The copied pointer keeps both calls on one watch, whatever is installed meanwhile.
ProjectWriter::ProjectWriter(Writer writer) : watch_(installed) {
    if (watch_) watch_->Begin(writer);
}

ProjectWriter::~ProjectWriter() {
    if (watch_) watch_->End();
}

}  // namespace tml
