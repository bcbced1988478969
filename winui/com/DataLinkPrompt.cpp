#include "winui/com/DataLinkPrompt.h"

#include "winui/com/ComPtr.h"
#include "dataids/DataAccessIds.h"
#include "winui/com/OleErrors.h"

#include <msdasc.h>
#include <oledberr.h>

namespace {

// A data source built from the connection string, or none when the string builds none.
ComPtr<IUnknown> DataSourceFrom(IDataInitialize& links, const std::wstring& text) {
    ComPtr<IUnknown> source;
    if (text.empty() ||
        FAILED(links.GetDataSource(nullptr, CLSCTX_INPROC_SERVER, text.c_str(), IID_IUnknown, source.Put())))
        source.Reset();
    return source;
}

} // namespace

std::wstring PromptDataSource(HWND parent, const std::wstring& initial, const TDataLinkFallback& fallback) {
    ComPtr<IDataInitialize> links;
    OleCheck(CoCreateInstance(DataAccessIds::DataLinksClass, nullptr, CLSCTX_INPROC_SERVER,
                              DataAccessIds::DataInitialize, links.PutVoid()));
    const auto prompt = links.TryAs<IDBPromptInitialize>(DataAccessIds::DBPromptInitialize);
    if (!prompt) {
        if (!fallback)
            throw EIntfCastError();
        return fallback(parent, initial);
    }
    // The dialog starts from the data source it is given and hands back the one it produced.
    IUnknown* source = DataSourceFrom(*links.Get(), initial).Detach();
    const HRESULT result = prompt->PromptDataSource(nullptr, parent, DBPROMPTOPTIONS_PROPERTYSHEET, 0,
                                                    nullptr, nullptr, IID_IUnknown, &source);
    const auto produced = ComPtr<IUnknown>::Attach(source);
    if (result == DB_E_CANCELED)
        return initial;
    OleCheckErrorInfo(result);
    LPOLESTR text = nullptr;
    OleCheckErrorInfo(links->GetInitializationString(produced.Get(), FALSE, &text));
    std::wstring built = text ? text : L"";
    CoTaskMemFree(text);
    return built;
}
