/* The handshake between pdfhost and a plug-in.
 *
 * 1. The host calls the plug-in's only export, PlugInMain, with its own
 *    handshake version; the plug-in answers the version it speaks and its
 *    setup procedure.
 * 2. The host calls the setup procedure with PISDKData: the plug-in keeps
 *    its extension identifier and the core table, looks up the tables it
 *    needs, and stores its handshake callback in the data.
 * 3. The host calls the handshake callback with a PIHandshakeData_V0200,
 *    which the plug-in fills with its name and four callbacks; the host then
 *    calls export, import, init, and unload at exit. */
#ifndef PDFHOST_PIHANDSHAKE_H
#define PDFHOST_PIHANDSHAKE_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef ASBool (*PISetupSDKProc)(ASUns32 handshakeVersion, void *sdkData);
typedef ASBool (*PIHandshakeProc)(ASUns32 handshakeVersion, void *handshakeData);
typedef ASBool (*PIExportHFTsProc)(void);
typedef ASBool (*PIImportReplaceAndRegisterProc)(void);
typedef ASBool (*PIInitProc)(void);
typedef ASBool (*PIUnloadProc)(void);

/* Handed to the setup procedure. */
typedef struct PISDKData_V0200 {
    ASUns32 handshakeVersion;
    ExtensionID extensionID;
    HFT coreHFT;
    ASCallback handshakeCallback; /* set by the plug-in: a PIHandshakeProc */
} PISDKData_V0200;

/* Filled by the plug-in's handshake callback. Each callback is wrapped with
 * ASCallbackCreate. */
typedef struct PIHandshakeData_V0200 {
    ASSize_t size;
    ASAtom extensionName;
    ASCallback exportHFTsCallback;              /* PIExportHFTsProc */
    ASCallback importReplaceAndRegisterCallback; /* PIImportReplaceAndRegisterProc */
    ASCallback initCallback;                     /* PIInitProc */
    ASCallback unloadCallback;                   /* PIUnloadProc */
} PIHandshakeData_V0200;

typedef ASBool (*PlugInMainProc)(ASUns32 appHandshakeVersion, ASUns32 *handshakeVersion,
                                 PISetupSDKProc *setupProc, void *hostData);

/* The one symbol a plug-in exports. */
#define PI_MAIN_NAME "PlugInMain"

#ifdef __cplusplus
}
#endif

#endif
