// The libsndfile functions that audiofile calls, forwarded to the library
// opened at the first of them (audiofile/sndfile_library.h).
#include "audiofile/file_error.h"
#include "audiofile/sndfile_library.h"
#include "loader/forwarded_call.h"

#include <sndfile.h>

// Fixes the two things that are the same for every function below: FileError as the exception type
// and SndfileLibrary as the library to look in. Parameters and arguments each come in parentheses
// of their own, which keep the commas inside from splitting them into further macro arguments.
#define CVN_SNDFILE(result, name, parameters, arguments)                                           \
    CVN_FORWARDED_CALL(audiofile::FileError, &audiofile::SndfileLibrary, result, name, parameters, \
                       arguments)

// The result and parameter types have to match the declarations in sndfile.h, since the call
// reaches the library through them. The second list passes the same names on in the same order;
// the compiler cannot catch a swap of two of one type, such as mode and close_desc of sf_open_fd,
// both int. An sf_* function that audiofile starts to call needs an entry here too.
CVN_SNDFILE(SNDFILE*, sf_open, (const char* path, int mode, SF_INFO* sfinfo), (path, mode, sfinfo))
CVN_SNDFILE(SNDFILE*, sf_open_fd, (int fd, int mode, SF_INFO* sfinfo, int close_desc),
            (fd, mode, sfinfo, close_desc))
CVN_SNDFILE(SNDFILE*, sf_open_virtual,
            (SF_VIRTUAL_IO * sfvirtual, int mode, SF_INFO* sfinfo, void* user_data),
            (sfvirtual, mode, sfinfo, user_data))
CVN_SNDFILE(int, sf_close, (SNDFILE * sndfile), (sndfile))
CVN_SNDFILE(int, sf_error, (SNDFILE * sndfile), (sndfile))
CVN_SNDFILE(const char*, sf_strerror, (SNDFILE * sndfile), (sndfile))
CVN_SNDFILE(const char*, sf_error_number, (int errnum), (errnum))
CVN_SNDFILE(int, sf_format_check, (const SF_INFO* info), (info))
CVN_SNDFILE(int, sf_command, (SNDFILE * sndfile, int command, void* data, int datasize),
            (sndfile, command, data, datasize))
CVN_SNDFILE(sf_count_t, sf_seek, (SNDFILE * sndfile, sf_count_t frames, int whence),
            (sndfile, frames, whence))
CVN_SNDFILE(int, sf_set_string, (SNDFILE * sndfile, int str_type, const char* str),
            (sndfile, str_type, str))
CVN_SNDFILE(const char*, sf_get_string, (SNDFILE * sndfile, int str_type), (sndfile, str_type))
CVN_SNDFILE(sf_count_t, sf_readf_short, (SNDFILE * sndfile, short* ptr, sf_count_t frames),
            (sndfile, ptr, frames))
CVN_SNDFILE(sf_count_t, sf_readf_float, (SNDFILE * sndfile, float* ptr, sf_count_t frames),
            (sndfile, ptr, frames))
CVN_SNDFILE(sf_count_t, sf_writef_short, (SNDFILE * sndfile, const short* ptr, sf_count_t frames),
            (sndfile, ptr, frames))
CVN_SNDFILE(sf_count_t, sf_write_raw, (SNDFILE * sndfile, const void* ptr, sf_count_t bytes),
            (sndfile, ptr, bytes))
