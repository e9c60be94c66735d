// One object of the accessibility model as MSAA's IAccessible, the interface every Windows
// screen reader reads. Its tree (MsaaTree.h) finds its parent and children and performs
// its action; once the control is gone the object answers that it is disconnected.
#pragma once

#include "vcl/Accessible.h"
#include "vcl/backends/win32/ComRef.h"
#include "vcl/backends/win32/MsaaApi.h"

namespace vcl::winapi {

class TMsaaTree;

class TMsaaObject final : public IAccessible {
public:
    // `id` names the object in window events (as its negative child id).
    static TComRef<TMsaaObject> Create(TMsaaTree& tree, IAccessibleObject& model, long id);
    TMsaaObject(const TMsaaObject&) = delete;
    TMsaaObject& operator=(const TMsaaObject&) = delete;

    long Id() const { return id_; }
    IAccessibleObject* Model() const { return model_; }
    // The control is gone: every later call answers CO_E_OBJNOTCONNECTED, and other
    // processes' proxies RPC_E_DISCONNECTED.
    void Disconnect();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    TMsaaObject(TMsaaTree& tree, IAccessibleObject& model, long id);
    ~TMsaaObject() = default;

    // The object a child id names: itself, a child by its 1-based index, or any object
    // of the tree by its negative event id; null when there is none.
    TMsaaObject* Resolve(const VARIANT& child);
    // Runs a query on the object a child id names, turning a gone object, a bad id and
    // an exception into the results COM expects.
    template <class Query> HRESULT On(const VARIANT& child, Query&& query);

    ULONG references_ = 1;
    TMsaaTree* tree_;
    IAccessibleObject* model_;
    long id_;
};

} // namespace vcl::winapi
