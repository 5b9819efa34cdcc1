#include "outfile/content_output.h"

#include "outfile/output_target.h"
#include "outfile/replacement_file.h"
#include "outfile/write_fully.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace outfile {

namespace {

// The target the content goes to, or why it cannot.
FileResult ResolveContentTarget(const std::string& name, OutputTarget* target) {
    const FileResult resolved = ResolveOutputTarget(name, target);
    if (!resolved.Ok()) {
        return resolved;
    }
    if (target->kind == OutputKind::Replace && access(target->folder.c_str(), W_OK | X_OK) != 0) {
        const int error = errno;
        return Failure(error, "cannot write in " + target->folder + ": " + std::strerror(error));
    }
    return Done();
}

} // namespace

FileResult CheckContentOutput(const std::string& name) {
    OutputTarget target;
    return ResolveContentTarget(name, &target);
}

FileResult WriteContentOutput(const std::string& name, const std::string& prefix,
                              const std::function<bool(const PieceWriter& write)>& make,
                              bool (*interrupted)()) {
    OutputTarget target;
    FileResult result = ResolveContentTarget(name, &target);
    if (!result.Ok()) {
        return result;
    }
    ReplacementFile file;
    result = CreateReplacementFile(target.folder, prefix, name, &file);
    if (!result.Ok()) {
        return result;
    }
    int failed = 0;
    const bool made = make([&file, &failed](const std::string& piece) {
        uint64_t written = 0;
        failed = WriteFully(file.fd, reinterpret_cast<const unsigned char*>(piece.data()),
                            piece.size(), nullptr, written);
        return failed == 0;
    });
    if (!made && failed == 0) {
        failed = ECANCELED; // stopped by its maker: never placed
    }
    result = failed != 0 ? Failure(failed, "cannot write " + name + ": " + std::strerror(failed))
                         : PlaceOutput(target, &file, interrupted);
    RemoveReplacementFile(&file); // gone already unless it failed
    return result;
}

} // namespace outfile
