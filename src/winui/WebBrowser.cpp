/*
 * Hosts the WebBrowser control in-process through OLE. Create starts OLE, gives the object a
 * Container as its client site, activates it in place over the given area and obtains
 * IWebBrowser2. Navigate then loads a target, pumping messages until the page completes or the
 * time-out runs out. The Container answers the control's site and frame questions with the parent
 * window and the current area; Move updates that area before resizing the object.
 * MakeWebBrowserHost returns this OLE host unless a factory has been installed, which lets tests
 * put in a fake.
 */
#include "winui/WebBrowser.h"

#include <exdisp.h>
#include <mshtml.h>
#include <ole2.h>

namespace zelt::winui {

const TextPair kWebBrowserNotAvailable{"The web browser is not available", "Веб-браузер недоступен"};

namespace {

// The container: client site, in-place site and frame in one object that lives as long as the
// host (the control holds references to it only while it is active).
class Container : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  // The parent is reported as the window of both the site and the frame. The area is handed out as
  // both the position rectangle and the clip rectangle.
  explicit Container(HWND parent) : parent_(parent) {}
  void SetArea(const RECT& area) { area_ = area; }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    // One object answers for all three interfaces. Each pointer is cast through the matching base,
    // so the caller gets the vtable it asked for: IOleWindow maps to the in-place site, and
    // IOleInPlaceUIWindow maps to the frame.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite) *out = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite) *out = static_cast<IOleInPlaceSite*>(this);
    else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame) *out = static_cast<IOleInPlaceFrame*>(this);
    else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  // The count starts at 1 and is never used to free the object. The unique_ptr in OleWebBrowser
  // deletes the Container, so it must outlive the control's use of it.
  STDMETHODIMP_(ULONG) Release() override { return --refs_; }  // owned by the host

  // IOleClientSite
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP GetContainer(IOleContainer** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (shared by the site and the frame)
  STDMETHODIMP GetWindow(HWND* out) override {
    *out = parent_;
    return S_OK;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  // Hands out this object as the frame, with the AddRef the caller's Release will balance. It also
  // gives no document window, the stored area for both position and clip, and no accelerators.
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos, LPRECT clip,
                                LPOLEINPLACEFRAMEINFO info) override {
    *frame = this;
    AddRef();
    *doc = nullptr;
    *pos = area_;
    *clip = area_;
    info->fMDIApp = FALSE;
    info->hwndFrame = parent_;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
  STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow / IOleInPlaceFrame
  STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE reports that the keystroke was not translated, so the message goes on through normal
  // dispatch.
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  HWND parent_;
  RECT area_{};
  ULONG refs_ = 1;
};

class OleWebBrowser : public WebBrowserHost {
 public:
  // The steps run in order. The browser interface is released, then the object is closed and
  // detached from its client site, then OLE is uninitialised. container_ is destroyed after this
  // body, once the object no longer refers to it.
  ~OleWebBrowser() override {
    if (browser_) browser_->Release();
    if (object_) {
      object_->Close(OLECLOSE_NOSAVE);
      object_->SetClientSite(nullptr);
      object_->Release();
    }
    if (oleStarted_) OleUninitialize();
  }

  bool Create(HWND parent, const RECT& area) override {
    // A successful OleInitialize is paired with OleUninitialize. This includes S_FALSE (OLE
    // already started on this thread), because SUCCEEDED accepts it.
    oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
    container_ = std::make_unique<Container>(parent);
    container_->SetArea(area);
    // When any step fails, Create returns false and leaves what it made to the destructor to
    // release.
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(&object_))) || !object_)
      return false;
    if (FAILED(object_->SetClientSite(container_.get()))) return false;
    RECT r = area;
    // In-place activation makes the control create its window inside the parent at r. r is a local
    // copy because DoVerb takes a non-const pointer.
    if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, container_.get(), 0, parent, &r))) return false;
    if (FAILED(object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_))) || !browser_) return false;
    // Passes the area to the in-place object as well, not only to the container.
    Move(area);
    return true;
  }

  bool Navigate(const std::wstring& target, DWORD timeoutMs) override {
    if (!browser_) return false;
    // Navigate takes a BSTR, so the target is copied into one and freed straight after the call.
    // The four empty VARIANTs leave flags, frame, post data and headers unset.
    BSTR url = SysAllocString(target.c_str());
    VARIANT empty;
    VariantInit(&empty);
    const HRESULT hr = browser_->Navigate(url, &empty, &empty, &empty, &empty);
    SysFreeString(url);
    if (FAILED(hr)) return false;
    // Wait for the page, letting the window's messages run; a browser without its engine
    // never completes and never gets a document.
    const DWORD start = GetTickCount();
    READYSTATE state = READYSTATE_UNINITIALIZED;
    while (GetTickCount() - start < timeoutMs) {
      if (SUCCEEDED(browser_->get_ReadyState(&state)) && state == READYSTATE_COMPLETE) break;
      MSG msg;
      // Dispatches every queued message of this thread so the control can load; the program's own
      // window handlers may therefore run during Navigate. The loop then waits up to 20 ms for new
      // input before checking the ready state again.
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    IDispatch* document = nullptr;
    // The result depends on whether a document exists, not on READYSTATE_COMPLETE, so a time-out
    // that already has a document still counts as shown.
    const bool shown = SUCCEEDED(browser_->get_Document(&document)) && document;
    if (document) document->Release();
    return shown;
  }

  void Move(const RECT& area) override {
    // The area is stored even before the object exists, so a later GetWindowContext reports the
    // newest area.
    container_->SetArea(area);
    if (!object_) return;
    IOleInPlaceObject* inPlace = nullptr;
    if (SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))) && inPlace) {
      inPlace->SetObjectRects(&area, &area);
      inPlace->Release();
    }
  }

  void Focus() override {
    if (HWND w = Window()) SetFocus(w);
  }

  // The handle is asked from the object on each call rather than kept.
  HWND Window() const override {
    if (!object_) return nullptr;
    HWND hwnd = nullptr;
    IOleWindow* window = nullptr;
    if (SUCCEEDED(object_->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window))) && window) {
      window->GetWindow(&hwnd);
      window->Release();
    }
    return hwnd;
  }

 private:
  bool oleStarted_ = false;
  std::unique_ptr<Container> container_;
  IOleObject* object_ = nullptr;
  IWebBrowser2* browser_ = nullptr;
};

// The factory is a function-local static, made on first use; while it is empty, the real control
// is built.
WebBrowserHostFactory& Factory() {
  static WebBrowserHostFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<WebBrowserHost> MakeWebBrowserHost() {
  if (Factory()) return Factory()();
  return std::make_unique<OleWebBrowser>();
}

void SetWebBrowserHostFactory(WebBrowserHostFactory factory) { Factory() = std::move(factory); }

}  // namespace zelt::winui
