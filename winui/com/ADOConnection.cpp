/*
 * Wraps ADO's Connection and Recordset objects. Connection() creates the ADO object at the first
 * Open or Execute. When Open, Close or Execute fail, RaiseError turns the code into an exception.
 * It tries the thread's error information first, then the text of ADO's Errors collection, then
 * the bare code. Recordset methods check each call with OleCheckErrorInfo instead. Execute hands
 * the command's recordset back wrapped in a TADORecordset that the caller owns.
 */
#include "winui/com/ADOConnection.h"

#include "winui/com/Bstr.h"
#include "winui/com/ComCreate.h"
#include "dataids/DataAccessIds.h"
#include "winui/com/OleErrors.h"
#include "winui/com/OleVariant.h"
#include "base/TextUtils.h"
#include "winui/system/WideString.h"

namespace {

// A plain VT_I4 variant holds no resource, so callers pass it by value without clearing it.
VARIANT IndexVariant(int index) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = index;
    return value;
}

// The descriptions that ADO's Errors collection holds, one per line; empty when it has none.
std::string ErrorsCollectionText(AdoConnection& connection) {
    ComPtr<ADOErrors> errors;
    long count = 0;
    // Any failure to reach the collection or its count gives an empty text, which sends RaiseError
    // on to the bare code.
    if (FAILED(connection.get_Errors(errors.Put())) || !errors || FAILED(errors->get_Count(&count)))
        return {};
    std::string text;
    for (long i = 0; i < count; ++i) {
        ComPtr<ADOError> error;
        TBstr description;
        // An entry that cannot be read is skipped. The other entries are trimmed, blank ones are
        // dropped, and the rest are joined with CRLF.
        if (FAILED(errors->get_Item(IndexVariant(static_cast<int>(i)), error.Put())) || !error ||
            FAILED(error->get_Description(description.Put())))
            continue;
        const std::string line = TrimControl(WideToAnsi(description.Text()));
        if (!line.empty())
            text += (text.empty() ? "" : "\r\n") + line;
    }
    return text;
}

} // namespace

long TADORecordset::State() {
    LONG state = 0;
    OleCheckErrorInfo(FRecordset->get_State(&state));
    return state;
}

std::wstring TADORecordset::FieldAsText(int index) {
    ComPtr<ADOFields> fields;
    OleCheckErrorInfo(FRecordset->get_Fields(fields.Put()));
    ComPtr<ADOField> field;
    OleCheckErrorInfo(fields->get_Item(IndexVariant(index), field.Put()));
    TOleVariant value;
    OleCheckErrorInfo(field->get_Value(value.Put()));
    return value.AsText();
}

void TADORecordset::Close() {
    OleCheckErrorInfo(FRecordset->Close());
}

TADOConnection::~TADOConnection() {
    try {
        // Close can throw through RaiseError, and a destructor must not let that escape.
        Close();
    } catch (const Exception&) {
        // A connection that cannot close is gone with its object all the same.
    }
}

AdoConnection& TADOConnection::Connection() {
    // The object is created once and kept, so later calls reuse it.
    if (!FConnection) {
        FConnection =
            CreateComObject(DataAccessIds::ConnectionClass).As<AdoConnection>(DataAccessIds::Connection);
    }
    return *FConnection.Get();
}

void TADOConnection::RaiseError(HRESULT result) const {
    std::string description, source;
    // Error information set by the failing call comes first, because it describes that call.
    if (TakeErrorInfo(description, source))
        throw EOleException(description, result, source);
    // The Errors collection can be asked only once the ADO object exists.
    const std::string errors = FConnection ? ErrorsCollectionText(*FConnection.Get()) : std::string();
    if (!errors.empty())
        throw EOleException(errors, result, "ADO");
    throw EOleSysError(result);
}

void TADOConnection::Open() {
    // Opening an already open connection does nothing.
    if (Connected())
        return;
    AdoConnection& connection = Connection();
    // The string goes as Open's argument: some ADO (Wine's) ignore the property there.
    const TBstr text(ConnectionString());
    const HRESULT result = connection.Open(text.Get(), nullptr, nullptr, adConnectUnspecified);
    if (FAILED(result))
        RaiseError(result);
}

void TADOConnection::Close() {
    if (!Connected())
        return;
    const HRESULT result = FConnection->Close();
    if (FAILED(result))
        RaiseError(result);
}

bool TADOConnection::Connected() const {
    LONG state = adStateClosed;
    // Gives false when there is no object or the state cannot be read. The open flag is tested as
    // a bit because the state can combine several flags.
    return FConnection && SUCCEEDED(FConnection->get_State(&state)) && (state & adStateOpen) != 0;
}

std::unique_ptr<TDataRecordset> TADOConnection::Execute(const std::wstring& commandText) {
    AdoConnection& connection = Connection();
    const TBstr text(commandText);
    TOleVariant recordsAffected;
    ComPtr<_ADORecordset> result;
    const HRESULT code = connection.Execute(text.Get(), recordsAffected.Put(), adCmdText, result.Put());
    if (FAILED(code))
        RaiseError(code);
    // A successful call that returns no recordset is still reported, as E_POINTER.
    if (!result)
        throw EOleSysError(E_POINTER);
    return std::make_unique<TADORecordset>(result.As<AdoRecordset>(DataAccessIds::Recordset));
}
