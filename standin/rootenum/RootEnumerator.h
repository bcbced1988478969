// The OLE DB root enumerator object: ISourcesRowset over the table that its source gives at each
// call (the registry's sources for the registered class; any table for a caller that builds one).
#pragma once

#include "standin/rootenum/ComObject.h"
#include "standin/rootenum/MemoryRowset.h"

#include <oledb.h>
#include <oledberr.h>

#include <functional>
#include <vector>

class TRootEnumerator final : public TComObject<TRootEnumerator>, public ISourcesRowset {
  public:
    using TTableSource = std::function<TRowsetTable()>;

    // Makes an enumerator and stores its interface iid in *result.
    static HRESULT Create(TTableSource source, REFIID iid, void** result);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefObject(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseObject(); }

    HRESULT STDMETHODCALLTYPE GetSourcesRowset(IUnknown* pUnkOuter, REFIID riid, ULONG cPropertySets,
                                               DBPROPSET rgProperties[], IUnknown** ppSourcesRowset) override;

  private:
    friend class TComObject<TRootEnumerator>;
    explicit TRootEnumerator(TTableSource source) : FSource(std::move(source)) {}
    ~TRootEnumerator() = default;

    TTableSource FSource;
};
