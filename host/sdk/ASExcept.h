/* Host exceptions.
 *
 * A host operation that fails throws ASHostException. A plug-in catches it
 * inside an exception frame:
 *
 *     DURING
 *         page = PDDocAcquirePage(doc, i);
 *     HANDLER
 *         AVAlertNote(ERRORMESSAGE);
 *     END_HANDLER
 *
 * The frame macros keep the host's frame stack in step with try/catch.
 * A `return` inside DURING leaves the frame pushed: leave the block first. */
#ifndef PDFHOST_ASEXCEPT_H
#define PDFHOST_ASEXCEPT_H

#include "ASTypes.h"

#ifdef __cplusplus
#include <stdexcept>
#include <string>

/* Error codes carried by host exceptions. */
enum {
    kASErrGeneral = 1,
    kASErrFileOpen = 2,  /* missing or unreadable file */
    kASErrBadFile = 3,   /* not a PDF, or damaged beyond repair */
    kASErrPassword = 4,  /* the document needs a password */
    kASErrBadPage = 5,   /* a page that does not exist or cannot be read */
    kASErrBadParm = 6
};

class ASHostException : public std::runtime_error {
public:
    ASHostException(ASInt32 code, const std::string &message)
        : std::runtime_error(message), code_(code) {}
    ASInt32 code() const { return code_; }

private:
    ASInt32 code_;
};

#define DURING                                     \
    {                                              \
        ASPushExceptionFrame();                    \
        try {
#define HANDLER                                    \
            ASPopExceptionFrame();                 \
        } catch (const ASHostException &asHostException_) { \
            ASPopExceptionFrame();
#define END_HANDLER                                \
        }                                          \
    }
#define ERRORCODE (asHostException_.code())
#define ERRORMESSAGE (asHostException_.what())

#endif /* __cplusplus */

#endif
