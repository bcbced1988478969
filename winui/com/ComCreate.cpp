/*
 * Creates the object through CoCreateInstance as IUnknown and lets OleCheck turn any failure into
 * EOleSysError.
 */
#include "winui/com/ComCreate.h"

ComPtr<IUnknown> CreateComObject(const CLSID& classId) {
    ComPtr<IUnknown> object;
    OleCheck(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                              object.PutVoid()));
    return object;
}
