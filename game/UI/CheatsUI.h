#pragma once
#include "engine/core/Handle.h"
#include "game/Base/Namespace.h"
#include "game/UI/UIViewWrapper.h"

namespace engine {
class UiButton;
class UiGroup;
} // namespace engine

namespace game {

/// The cheats screen: reset all saves, add 1000 bottle caps, and a tap area that hides or shows
/// a canvas group on every third tap. It shows only in scenes where its object is active when
/// built (or when the run asks for cheats).
class CheatsUI : public UIViewWrapper {
  SCRAPDAYS_COMPONENT(CheatsUI)
public:
  /// The group hidden and shown by the tap area.
  Ref<UiGroup> _mainCanvas;
  /// Buttons that run ClearData, Add1000Gold and OnTap; each optional.
  Ref<UiButton> _clearButton;
  Ref<UiButton> _addGoldButton;
  Ref<UiButton> _tapArea;

  void Configure(const Config& cfg) override;
  /// Shows only when the screen may (see class note).
  void ShowView(bool force) override;

  void OnTap();
  /// Raises "ResetSaves": the player record and the inventory start over.
  void ClearData();
  /// Adds 1000 bottle caps to the scene's inventory, if it has one.
  void Add1000Gold();
  bool CanShowView() const { return _canShowView; }
  int Counter() const { return _counter; }

  /// Whether cheats screens that are switched off in their scene come up anyway (--cheats).
  static void SetForcedOn(bool on);
  static bool ForcedOn();

protected:
  void OnAwake() override;

private:
  int _counter = 0;
  bool _canShowView = false;
};

} // namespace game
