#pragma once
#include <string>
#include <vector>

namespace mus {

// The narration of the current hand and of the one before, step by step, so that the player
// can reread what was said earlier in the hand. A step's entry is the narration as the step
// left it; a step that replaced its narration part-way (an órdago won) keeps both texts.
class Historial {
 public:
  // A key press reached the table: the next narration shown opens a new entry. `manoNueva`
  // when the key starts a new hand.
  void EmpezarPaso(bool manoNueva);
  // The narration panel now shows `texto` (only called when it changed).
  void Mostrado(const std::string& texto);

  const std::vector<std::string>& Actual() const { return actual_; }
  const std::vector<std::string>& Anterior() const { return anterior_; }

  // Both hands as one text for a reader, oldest first, the steps apart; lines end in "\n".
  std::string Texto() const;
  // This hand's steps as one text, a blank line between them, the newest last: the log the
  // table shows beside the felt. It only grows within a step and from one step to the next,
  // except where a step rewrote what it had shown.
  std::string Narracion() const;

 private:
  std::vector<std::string> actual_, anterior_;
  bool abrir_ = true;
};

}  // namespace mus
