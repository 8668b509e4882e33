#pragma once
// The filter's property page: a child dialog (template 102) that a host
// shows in its frame, bound to one live filter of this module, whose fields
// every control edits in place. It answers the host's page protocol; a page
// without a filter is inert.
//
// The page's code is split by family: the protocol, the window's set-up and
// the refresh from the filter here; the rows' and lists' display routines
// in sample_prop_page_show.cpp; the keys in sample_prop_page_keys.cpp; the
// user's actions in files of their own, each family registering its
// handlers from the constructor.
#include <windows.h>
#include <ocidl.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "dialog.h"
#include "error_code.h"
#include "grad_btn.h"
#include "gradient.h"
#include "page_link.h"
#include "reg2d.h"
#include "slider.h"
#include "static_bk.h"
#include "style_page_steps.h"
#include "value_editor.h"

namespace qv {

class CMFCMidiFilter;

class CMFCSamplePropPage final : public fw::Dialog,
                                 public IPropertyPage,
                                 public PageLink,
                                 public StylePageSteps {
 public:
  // A host's page gets its filter from SetObjects.
  explicit CMFCSamplePropPage(CMFCMidiFilter* filter = nullptr);
  CMFCSamplePropPage(const CMFCSamplePropPage&) = delete;
  CMFCSamplePropPage& operator=(const CMFCSamplePropPage&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE SetPageSite(IPropertyPageSite* site) override;
  HRESULT STDMETHODCALLTYPE Activate(HWND parent, LPCRECT rect, BOOL modal) override;
  HRESULT STDMETHODCALLTYPE Deactivate() override;
  HRESULT STDMETHODCALLTYPE GetPageInfo(PROPPAGEINFO* info) override;
  HRESULT STDMETHODCALLTYPE SetObjects(ULONG count, IUnknown** objects) override;
  HRESULT STDMETHODCALLTYPE Show(UINT command) override;
  HRESULT STDMETHODCALLTYPE Move(LPCRECT rect) override;
  HRESULT STDMETHODCALLTYPE IsPageDirty() override;
  HRESULT STDMETHODCALLTYPE Apply() override;
  HRESULT STDMETHODCALLTYPE Help(LPCOLESTR directory) override;
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* message) override;

  // PageLink
  HWND pageWindow() const override { return hwnd(); }

  // StylePageSteps: what the style reader shows on the open page.
  void ResetFromStyleDefaults(bool keepValues) override;
  void RefreshInitialRows() override;
  void ShowHeaderTexts(const StyleHeader& header) override;
  void SelectAxisRow(int axis, uint32_t row) override;
  void ShowVariableLabel(const std::string& label) override;
  void ShowDescription(const std::string& text) override;
  void ShowRegulationRow(FeatureId feature, bool used) override;
  void RefreshVariableSlider() override;
  void BindRegulators() override;
  void PlaceRegulatorKnobs() override;
  void EnableFrameOk(bool enable) override;
  void MarkPageDirty() override;
  // The page's top-level window: the frame around it.
  HWND MessageOwner() const override;

  bool PreTranslateMessage(MSG* message) override;

 protected:
  BOOL OnInitDialog() override;

 private:
  ~CMFCSamplePropPage() override;  // only the last Release destroys

  // Handlers of the protocol and of the page's own buttons.
  void RegisterPageHandlers();
  LRESULT OnDestroy(WPARAM, LPARAM);
  void OnOptionsButton();
  void OnHelpButton();

  // The window's set-up, in OnInitDialog's order.
  void BindControls();
  void CreatePensAndFaces();
  void SetUpButtons();
  void SetUpRegulators();
  void SetUpSlider();
  void CreateSpin();
  // A hidden frame's rectangle in the page's client coordinates.
  RECT PlaceOf(int frameId) const;
  void SetFirstOpenDefaults();

  // The filter's settings shown anew (UM_REFRESH_PAGE; wParam not 0 does
  // nothing and returns 1); the style is read again, amounts kept.
  LRESULT RefreshFromFilter(WPARAM wParam, LPARAM lParam);

  // Clears the filter's bypass, marks it and the page modified and tells
  // the site; a page without a site skips the telling.
  void SetPageModified();

  // The lists (sample_prop_page_show.cpp).
  void FillCategoryCombo();
  void FillStyleCombo();

  // The rows and the bindings (sample_prop_page_show.cpp).
  // Regulation rows, slider and regulator bindings from the filter, the
  // amounts of unused rows reset and the others clamped, without marking.
  void RefreshRegulationRows();
  // disabled: the controls disabled; else enabled, both value buttons with
  // face 0 while the toggle is checked, else face 2.
  void EnableRowButtons(CGradBtn& toggle, CGradBtn& button1, CGradBtn* button2, bool disabled);
  // Active while the style uses the row's feature and it is not muted; the
  // pointer names the row's amount. False for a row outside 0..6.
  bool GetRowBinding(int row, uint32_t* active, int16_t** pointer) const;
  // The axis 0..3 bound to its regulatorAxes row; a row outside 0..6
  // leaves the axis inactive on the regulator's own value.
  void BindAxis(int axis);
  // The button of a control identifier of the 31, or none.
  CGradBtn* ButtonById(int id);
  // The seven mute toggles from the filter's muteFlags 1..7.
  void ShowMuteToggles();

  // The rows as the user works them (sample_prop_page_rows.cpp): a
  // control's handler serves the control's row.
  void RegisterRowHandlers();
  void OnInitialToggle(int row);
  void OnMuteToggle(int row);
  // The row's switch and values from its buttons; false after a value out
  // of range was reported.
  bool StoreRegulationRow(int16_t& amount, int16_t* random, uint32_t& mute, CGradBtn& depthButton,
                          CGradBtn* randomButton, const CGradBtn& muteToggle);
  void EditInitialValue(int row);
  void EditRegulation(int row, bool depth);
  void CommitInlineEdit();
  void EndInlineEdit();
  // Enter, Escape and presses while the value editor is open; true when
  // the message is used up.
  bool PreTranslateEditor(const MSG& message);
  void OnInitialColumn();
  void OnMuteColumn();
  void OnDepthColumn();
  void OnRandomColumn();
  void OnClear();
  // The row's depth caption from the filter; row 6 also the slider.
  void ShowRowValue(int row);
  // An error code's text with the stop icon, owned by the frame.
  void ShowPageError(ErrorCode code);
  // A value out of range: the button focused, the code's text shown while
  // LastErrorCode holds it, the previous code back afterwards.
  void ReportRangeError(CGradBtn& button, ErrorCode code);

  // The lists' picks (sample_prop_page_picks.cpp).
  void RegisterPickHandlers();
  void OnCategorySelected();
  void OnStyleSelected();

  // The regulators, the slider, the axis lists and the buttons' drawing
  // (sample_prop_page_bindings.cpp).
  void RegisterBindingHandlers();
  void OnAxisSelected(int axis);
  // The axes showing row bound anew and repainted; the knobs stay put.
  void RebindRegulators(int row);
  // The knobs showing row placed again; row 6 also the slider.
  void RefreshRowViews(int row);
  void PlaceKnobsShowing(int row);
  // The slider at the seventh row's amount, or 100 when the style lacks it.
  void ShowVariableOnSlider();
  LRESULT OnRegulatorChanged(WPARAM regulatorIndex, LPARAM axes);
  LRESULT OnVariableSlider(WPARAM code, LPARAM from);
  LRESULT OnDrawItem(WPARAM, LPARAM lParam);

  // The button faces (1 x 32 pixel gradients).
  CGradient faceGrey, faceGreen, faceYellow, faceRed;
  // Made when the window opens, deleted when it closes.
  HPEN penDarkShadow = nullptr, penHighlight = nullptr, penShadow = nullptr, penFace = nullptr;
  // The 31 buttons: keep toggles 1049..1053, initial-value buttons
  // 1055..1059, mute toggles 1065..1071, depth buttons 1004..1010, random
  // buttons 1020..1025.
  CGradBtn keepToggles[5];
  CGradBtn initialButtons[5];
  CGradBtn muteToggles[7];
  CGradBtn depthButtons[7];
  CGradBtn randomButtons[6];
  CReg2D regulators[2];
  HBITMAP knobBitmaps[8] = {};  // lent to both regulators
  CSlider slider;               // amount of the seventh row
  HWND spin = nullptr;          // the value editor's arrows
  ValueEditor valueEditor;      // editTarget, editButtonId, editOldValue
  // The value fields 1118, 1117, ..., 1105.
  CStaticBk valueFields[14];

  std::atomic<ULONG> refCount{1};
  CMFCMidiFilter* filter = nullptr;  // not counted: the host keeps it alive
  CMFCMidiFilter* openedOn = nullptr;  // whose openPage the open window set
  IPropertyPageSite* site = nullptr;
  uint32_t pageDirty = 0;
  // 0 while the page fills its own controls, so that their notifications
  // write nothing back into the filter.
  uint32_t inputLive = 0;
};

}  // namespace qv
