#pragma once
// A record window seen by a user who may only read: its fields take no
// typing, so that nothing typed is lost when the window closes. The fields
// the window's Open command reads (the record's key) stay editable.

class QWidget;

// Keeps `campo` editable in a locked window: Open reads it.
void MarcarCampoChave(QWidget *campo);
// Every input under `raiz` but the key fields: text boxes, memos and spin
// boxes read-only, lists, check boxes and radio buttons deaf to the mouse and
// keys (Tab still moves on), grids without editing. Run again after the
// window made new fields; running it twice changes nothing.
void TravarCampos(QWidget *raiz);
// True for a field TravarCampos locked.
bool CampoTravado(const QWidget *campo);
