// The OLE DB root enumerator object: ISourcesRowset over the rows that its source gives at each
// call (the registry for the registered class; any rows for a caller that builds one itself).
#pragma once

#include "ComObject.h"
#include "SourceRow.h"

#include <oledb.h>
#include <oledberr.h>

#include <functional>
#include <vector>

class TRootEnumerator final : public TComObject<TRootEnumerator>, public ISourcesRowset {
  public:
    using TRowSource = std::function<std::vector<TSourceRow>()>;

    // Makes an enumerator and stores its interface iid in *result.
    static HRESULT Create(TRowSource rows, REFIID iid, void** result);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefObject(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseObject(); }

    HRESULT STDMETHODCALLTYPE GetSourcesRowset(IUnknown* pUnkOuter, REFIID riid, ULONG cPropertySets,
                                               DBPROPSET rgProperties[], IUnknown** ppSourcesRowset) override;

  private:
    friend class TComObject<TRootEnumerator>;
    explicit TRootEnumerator(TRowSource rows) : FRows(std::move(rows)) {}
    ~TRootEnumerator() = default;

    TRowSource FRows;
};
