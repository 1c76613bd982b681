#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "puertos/Servicios.h"

namespace mus {

class DialogoApuesta;

// The window services on Qt Widgets: message, question and input boxes, and the betting
// dialog, all modal, shown over the window that is open (the table or the start dialog).
class ServiciosQt final : public Servicios {
 public:
  ServiciosQt();
  ~ServiciosQt() override;
  ServiciosQt(const ServiciosQt&) = delete;
  ServiciosQt& operator=(const ServiciosQt&) = delete;

  // The window the boxes belong to, and what to run before each box (the table shows the
  // texts the step has written so far). Either may be empty.
  void FijarVentana(QWidget* ventana, std::function<void()> antesDeCaja = {});
  // What the table adds to its boxes: the line the betting dialog shows above its buttons, and
  // the place (screen coordinates, the bar under the player's cards) where every box of the
  // table opens, inside the window. Either may be empty; FijarVentana clears both.
  // `historial` opens the history of the hand, which Ctrl+H asks for from any box.
  void FijarMesa(std::function<QString()> textoApuesta, std::function<QRect()> zonaCajas,
                 std::function<void()> historial = {});
  // What F2 runs from any box of the table: the advice for the player. FijarVentana clears it.
  void FijarConsejo(std::function<void()> consejo) { consejo_ = std::move(consejo); }

  void Informacion(const std::string& texto, const std::string& titulo = "Mus") override;
  bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono,
                bool defectoSi) override;
  std::string Entrada(const std::string& texto, const std::string& titulo,
                      const std::string& defecto) override;
  int MostrarDialog(const Dialog& dialogo) override;

  // The betting dialog, created on first use; nullptr before.
  DialogoApuesta* Dialogo() const { return dialogo_.get(); }

 private:
  QWidget* Preparar();  // runs the hook; the parent for the box
  QRect ZonaCajas() const { return zonaCajas_ ? zonaCajas_() : QRect(); }
  void Colocar(QWidget* caja, QWidget* padre) const;

  QPointer<QWidget> ventana_;
  std::function<void()> antesDeCaja_;
  std::function<QString()> textoApuesta_;
  std::function<QRect()> zonaCajas_;
  std::function<void()> historial_;
  std::function<void()> consejo_;
  std::unique_ptr<DialogoApuesta> dialogo_;
};

}  // namespace mus
