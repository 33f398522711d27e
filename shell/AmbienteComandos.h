#pragma once
// The windows behind the database and record commands: the connect, login,
// options, administrator and user dialogs, the save dialog of a new database,
// the plain message box, closing the child windows and storing the settings
// through the application. Each function fills the members the caller left
// empty and keeps the others (tests replace some and keep the real rest).

#include "shell/logic/ComandosBanco.h"
#include "shell/logic/ComandosRegistros.h"

TAmbienteComandosBanco AmbienteJanelas(TAmbienteComandosBanco ambiente);
TAmbienteComandosRegistros AmbienteJanelas(TAmbienteComandosRegistros ambiente);
