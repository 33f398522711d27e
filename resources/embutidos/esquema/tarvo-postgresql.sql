-- Tarvo database schema 1.4.0.000 for PostgreSQL.
-- Generated from the table definitions of the program (data/DefinicaoEsquema.cpp);
-- do not edit by hand. Run it on an empty database; then create the administrator
-- account (table Usuario, TipoUsuario 3) with the program.

CREATE TABLE Bacia (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  Codigo integer,
  Nome varchar(50),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Bacia PRIMARY KEY (RegistroID)
);

CREATE TABLE SubBacia (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  BaciaCodigo integer,
  Codigo integer,
  Nome varchar(50),
  Jurisdicao smallint,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_SubBacia PRIMARY KEY (RegistroID)
);

CREATE TABLE Rio (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  BaciaCodigo integer,
  SubBaciaCodigo integer,
  Codigo integer,
  Nome varchar(50),
  Jurisdicao smallint,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Rio PRIMARY KEY (RegistroID)
);

CREATE TABLE Estado (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  Codigo integer,
  CodigoIBGE integer,
  Sigla varchar(2),
  Nome varchar(50),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Estado PRIMARY KEY (RegistroID)
);

CREATE TABLE Municipio (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstadoCodigo integer,
  Codigo integer,
  CodigoIBGE integer,
  Nome varchar(50),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Municipio PRIMARY KEY (RegistroID)
);

CREATE TABLE Entidade (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  Codigo integer,
  Sigla varchar(15),
  Nome varchar(100),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Entidade PRIMARY KEY (RegistroID)
);

CREATE TABLE Estacao (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  BaciaCodigo integer,
  SubBaciaCodigo integer,
  RioCodigo integer,
  EstadoCodigo integer,
  MunicipioCodigo integer,
  ResponsavelCodigo integer,
  ResponsavelUnidade smallint,
  ResponsavelJurisdicao smallint,
  OperadoraCodigo integer,
  OperadoraUnidade smallint,
  OperadoraSubUnidade smallint,
  TipoEstacao smallint,
  Codigo integer,
  Nome varchar(50),
  CodigoAdicional varchar(15),
  Latitude double precision,
  Longitude double precision,
  Altitude double precision,
  AreaDrenagem double precision,
  TipoEstacaoEscala smallint,
  TipoEstacaoRegistradorNivel smallint,
  TipoEstacaoDescLiquida smallint,
  TipoEstacaoSedimentos smallint,
  TipoEstacaoQualAgua smallint,
  TipoEstacaoPluviometro smallint,
  TipoEstacaoRegistradorChuva smallint,
  TipoEstacaoTanqueEvapo smallint,
  TipoEstacaoClimatologica smallint,
  TipoEstacaoPiezometria smallint,
  TipoEstacaoTelemetrica smallint,
  PeriodoEscalaInicio timestamp,
  PeriodoEscalaFim timestamp,
  PeriodoRegistradorNivelInicio timestamp,
  PeriodoRegistradorNivelFim timestamp,
  PeriodoDescLiquidaInicio timestamp,
  PeriodoDescLiquidaFim timestamp,
  PeriodoSedimentosInicio timestamp,
  PeriodoSedimentosFim timestamp,
  PeriodoQualAguaInicio timestamp,
  PeriodoQualAguaFim timestamp,
  PeriodoPluviometroInicio timestamp,
  PeriodoPluviometroFim timestamp,
  PeriodoRegistradorChuvaInicio timestamp,
  PeriodoRegistradorChuvaFim timestamp,
  PeriodoTanqueEvapoInicio timestamp,
  PeriodoTanqueEvapoFim timestamp,
  PeriodoClimatologicaInicio timestamp,
  PeriodoClimatologicaFim timestamp,
  PeriodoPiezometriaInicio timestamp,
  PeriodoPiezometriaFim timestamp,
  PeriodoTelemetricaInicio timestamp,
  PeriodoTelemetricaFim timestamp,
  TipoRedeBasica smallint,
  TipoRedeEnergetica smallint,
  TipoRedeNavegacao smallint,
  TipoRedeCursoDagua smallint,
  TipoRedeEstrategica smallint,
  TipoRedeCaptacao smallint,
  TipoRedeSedimentos smallint,
  TipoRedeQualAgua smallint,
  TipoRedeClasseVazao smallint,
  UltimaAtualizacao timestamp,
  Operando smallint,
  Descricao text,
  Historico text,
  NumImagens integer,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Estacao PRIMARY KEY (RegistroID)
);

CREATE TABLE PlanTrab (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  Ano integer,
  ResponsavelCodigo integer,
  ResponsavelSigla varchar(15),
  ResponsavelUnidade smallint,
  ResponsavelUnidadeSigla varchar(50),
  OperadoraCodigo integer,
  OperadoraSigla varchar(15),
  OperadoraUnidade smallint,
  OperadoraUnidadeSigla varchar(50),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_PlanTrab PRIMARY KEY (RegistroID)
);

CREATE TABLE PlanTrabPonto (
  RegistroID double precision,
  Removido smallint,
  Roteiro smallint,
  CodigoFLU integer,
  CodigoPLU integer,
  ColetaFLU varchar(12),
  ColetaPLU varchar(12),
  NumVisitas smallint,
  NumNivelamentos smallint,
  NumMedLiquidas smallint,
  NumMedSolidas smallint,
  NumMedQualAgua smallint,
  NumLevantSecaoMedicao smallint,
  NumLevantSecaoEscala smallint,
  MedExtrasMenorQue real,
  MedExtrasMaiorQue real,
  MesVisita01 smallint,
  MesVisita02 smallint,
  MesVisita03 smallint,
  MesVisita04 smallint,
  MesVisita05 smallint,
  MesVisita06 smallint,
  MesVisita07 smallint,
  MesVisita08 smallint,
  MesVisita09 smallint,
  MesVisita10 smallint,
  MesVisita11 smallint,
  MesVisita12 smallint,
  Observacoes varchar(255),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE Imagem (
  ImagemID double precision NOT NULL,
  RegistroID double precision,
  Removido smallint,
  TipoRegistro smallint,
  Nome varchar(100),
  TipoImagem smallint,
  Bits bytea,
  CONSTRAINT PK_Imagem PRIMARY KEY (ImagemID)
);

CREATE TABLE fichaimagem (
  RegistroID double precision,
  Removido smallint,
  fichadescritivacodigo double precision,
  tipoimagemcodigo varchar(1),
  nomeresponsavel varchar(100),
  data timestamp,
  imagem bytea,
  descricao varchar(200),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  Tipoimagem smallint
);

CREATE TABLE Usuario (
  UsuarioID double precision NOT NULL,
  TipoUsuario smallint,
  Nome varchar(100),
  Empresa varchar(100),
  Departamento varchar(100),
  Telefone varchar(100),
  Email varchar(100),
  Conta varchar(64),
  Senha varchar(64),
  CONSTRAINT PK_Usuario PRIMARY KEY (UsuarioID)
);

CREATE TABLE Cotas (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  Hora timestamp,
  MediaDiaria smallint,
  TipoMedicaoCotas smallint,
  Maxima real,
  Minima real,
  Media real,
  DiaMaxima smallint,
  DiaMinima smallint,
  MaximaStatus smallint,
  MinimaStatus smallint,
  MediaStatus smallint,
  MediaAnual real,
  MediaAnualStatus smallint,
  Cota01 real,
  Cota02 real,
  Cota03 real,
  Cota04 real,
  Cota05 real,
  Cota06 real,
  Cota07 real,
  Cota08 real,
  Cota09 real,
  Cota10 real,
  Cota11 real,
  Cota12 real,
  Cota13 real,
  Cota14 real,
  Cota15 real,
  Cota16 real,
  Cota17 real,
  Cota18 real,
  Cota19 real,
  Cota20 real,
  Cota21 real,
  Cota22 real,
  Cota23 real,
  Cota24 real,
  Cota25 real,
  Cota26 real,
  Cota27 real,
  Cota28 real,
  Cota29 real,
  Cota30 real,
  Cota31 real,
  Cota01Status smallint,
  Cota02Status smallint,
  Cota03Status smallint,
  Cota04Status smallint,
  Cota05Status smallint,
  Cota06Status smallint,
  Cota07Status smallint,
  Cota08Status smallint,
  Cota09Status smallint,
  Cota10Status smallint,
  Cota11Status smallint,
  Cota12Status smallint,
  Cota13Status smallint,
  Cota14Status smallint,
  Cota15Status smallint,
  Cota16Status smallint,
  Cota17Status smallint,
  Cota18Status smallint,
  Cota19Status smallint,
  Cota20Status smallint,
  Cota21Status smallint,
  Cota22Status smallint,
  Cota23Status smallint,
  Cota24Status smallint,
  Cota25Status smallint,
  Cota26Status smallint,
  Cota27Status smallint,
  Cota28Status smallint,
  Cota29Status smallint,
  Cota30Status smallint,
  Cota31Status smallint,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Cotas PRIMARY KEY (RegistroID)
);

CREATE TABLE Vazoes (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  Hora timestamp,
  MediaDiaria smallint,
  MetodoObtencaoVazoes smallint,
  Maxima real,
  Minima real,
  Media real,
  DiaMaxima smallint,
  DiaMinima smallint,
  MaximaStatus smallint,
  MinimaStatus smallint,
  MediaStatus smallint,
  MediaAnual real,
  MediaAnualStatus smallint,
  Vazao01 real,
  Vazao02 real,
  Vazao03 real,
  Vazao04 real,
  Vazao05 real,
  Vazao06 real,
  Vazao07 real,
  Vazao08 real,
  Vazao09 real,
  Vazao10 real,
  Vazao11 real,
  Vazao12 real,
  Vazao13 real,
  Vazao14 real,
  Vazao15 real,
  Vazao16 real,
  Vazao17 real,
  Vazao18 real,
  Vazao19 real,
  Vazao20 real,
  Vazao21 real,
  Vazao22 real,
  Vazao23 real,
  Vazao24 real,
  Vazao25 real,
  Vazao26 real,
  Vazao27 real,
  Vazao28 real,
  Vazao29 real,
  Vazao30 real,
  Vazao31 real,
  Vazao01Status smallint,
  Vazao02Status smallint,
  Vazao03Status smallint,
  Vazao04Status smallint,
  Vazao05Status smallint,
  Vazao06Status smallint,
  Vazao07Status smallint,
  Vazao08Status smallint,
  Vazao09Status smallint,
  Vazao10Status smallint,
  Vazao11Status smallint,
  Vazao12Status smallint,
  Vazao13Status smallint,
  Vazao14Status smallint,
  Vazao15Status smallint,
  Vazao16Status smallint,
  Vazao17Status smallint,
  Vazao18Status smallint,
  Vazao19Status smallint,
  Vazao20Status smallint,
  Vazao21Status smallint,
  Vazao22Status smallint,
  Vazao23Status smallint,
  Vazao24Status smallint,
  Vazao25Status smallint,
  Vazao26Status smallint,
  Vazao27Status smallint,
  Vazao28Status smallint,
  Vazao29Status smallint,
  Vazao30Status smallint,
  Vazao31Status smallint,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Vazoes PRIMARY KEY (RegistroID)
);

CREATE TABLE Chuvas (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  TipoMedicaoChuvas smallint,
  Maxima real,
  Total real,
  DiaMaxima smallint,
  NumDiasDeChuva smallint,
  MaximaStatus smallint,
  TotalStatus smallint,
  NumDiasDeChuvaStatus smallint,
  TotalAnual real,
  TotalAnualStatus smallint,
  Chuva01 real,
  Chuva02 real,
  Chuva03 real,
  Chuva04 real,
  Chuva05 real,
  Chuva06 real,
  Chuva07 real,
  Chuva08 real,
  Chuva09 real,
  Chuva10 real,
  Chuva11 real,
  Chuva12 real,
  Chuva13 real,
  Chuva14 real,
  Chuva15 real,
  Chuva16 real,
  Chuva17 real,
  Chuva18 real,
  Chuva19 real,
  Chuva20 real,
  Chuva21 real,
  Chuva22 real,
  Chuva23 real,
  Chuva24 real,
  Chuva25 real,
  Chuva26 real,
  Chuva27 real,
  Chuva28 real,
  Chuva29 real,
  Chuva30 real,
  Chuva31 real,
  Chuva01Status smallint,
  Chuva02Status smallint,
  Chuva03Status smallint,
  Chuva04Status smallint,
  Chuva05Status smallint,
  Chuva06Status smallint,
  Chuva07Status smallint,
  Chuva08Status smallint,
  Chuva09Status smallint,
  Chuva10Status smallint,
  Chuva11Status smallint,
  Chuva12Status smallint,
  Chuva13Status smallint,
  Chuva14Status smallint,
  Chuva15Status smallint,
  Chuva16Status smallint,
  Chuva17Status smallint,
  Chuva18Status smallint,
  Chuva19Status smallint,
  Chuva20Status smallint,
  Chuva21Status smallint,
  Chuva22Status smallint,
  Chuva23Status smallint,
  Chuva24Status smallint,
  Chuva25Status smallint,
  Chuva26Status smallint,
  Chuva27Status smallint,
  Chuva28Status smallint,
  Chuva29Status smallint,
  Chuva30Status smallint,
  Chuva31Status smallint,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Chuvas PRIMARY KEY (RegistroID)
);

CREATE TABLE Clima (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  Hora timestamp,
  ParametroClima smallint,
  Maxima real,
  Minima real,
  Media real,
  Total real,
  DiaMaxima smallint,
  DiaMinima smallint,
  NumDiasDeChuva smallint,
  MaximaStatus smallint,
  MinimaStatus smallint,
  MediaStatus smallint,
  TotalStatus smallint,
  NumDiasDeChuvaStatus smallint,
  Clima01 real,
  Clima02 real,
  Clima03 real,
  Clima04 real,
  Clima05 real,
  Clima06 real,
  Clima07 real,
  Clima08 real,
  Clima09 real,
  Clima10 real,
  Clima11 real,
  Clima12 real,
  Clima13 real,
  Clima14 real,
  Clima15 real,
  Clima16 real,
  Clima17 real,
  Clima18 real,
  Clima19 real,
  Clima20 real,
  Clima21 real,
  Clima22 real,
  Clima23 real,
  Clima24 real,
  Clima25 real,
  Clima26 real,
  Clima27 real,
  Clima28 real,
  Clima29 real,
  Clima30 real,
  Clima31 real,
  Clima01Status smallint,
  Clima02Status smallint,
  Clima03Status smallint,
  Clima04Status smallint,
  Clima05Status smallint,
  Clima06Status smallint,
  Clima07Status smallint,
  Clima08Status smallint,
  Clima09Status smallint,
  Clima10Status smallint,
  Clima11Status smallint,
  Clima12Status smallint,
  Clima13Status smallint,
  Clima14Status smallint,
  Clima15Status smallint,
  Clima16Status smallint,
  Clima17Status smallint,
  Clima18Status smallint,
  Clima19Status smallint,
  Clima20Status smallint,
  Clima21Status smallint,
  Clima22Status smallint,
  Clima23Status smallint,
  Clima24Status smallint,
  Clima25Status smallint,
  Clima26Status smallint,
  Clima27Status smallint,
  Clima28Status smallint,
  Clima29Status smallint,
  Clima30Status smallint,
  Clima31Status smallint,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Clima PRIMARY KEY (RegistroID)
);

CREATE TABLE Cotas24 (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  TipoMedicaoCotas smallint,
  Maxima real,
  Minima real,
  Media real,
  HoraMaxima smallint,
  HoraMinima smallint,
  MaximaStatus smallint,
  MinimaStatus smallint,
  MediaStatus smallint,
  Cota00 real,
  Cota01 real,
  Cota02 real,
  Cota03 real,
  Cota04 real,
  Cota05 real,
  Cota06 real,
  Cota07 real,
  Cota08 real,
  Cota09 real,
  Cota10 real,
  Cota11 real,
  Cota12 real,
  Cota13 real,
  Cota14 real,
  Cota15 real,
  Cota16 real,
  Cota17 real,
  Cota18 real,
  Cota19 real,
  Cota20 real,
  Cota21 real,
  Cota22 real,
  Cota23 real,
  Cota00Status smallint,
  Cota01Status smallint,
  Cota02Status smallint,
  Cota03Status smallint,
  Cota04Status smallint,
  Cota05Status smallint,
  Cota06Status smallint,
  Cota07Status smallint,
  Cota08Status smallint,
  Cota09Status smallint,
  Cota10Status smallint,
  Cota11Status smallint,
  Cota12Status smallint,
  Cota13Status smallint,
  Cota14Status smallint,
  Cota15Status smallint,
  Cota16Status smallint,
  Cota17Status smallint,
  Cota18Status smallint,
  Cota19Status smallint,
  Cota20Status smallint,
  Cota21Status smallint,
  Cota22Status smallint,
  Cota23Status smallint,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Cotas24 PRIMARY KEY (RegistroID)
);

CREATE TABLE Vazoes24 (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  Hora timestamp,
  MediaDiaria smallint,
  MetodoObtencaoVazoes smallint,
  Maxima real,
  Minima real,
  Media real,
  HoraMaxima smallint,
  HoraMinima integer,
  DiaMinima smallint,
  MaximaStatus smallint,
  MinimaStatus smallint,
  MediaStatus smallint,
  MediaAnual real,
  MediaAnualStatus smallint,
  Vazao01 real,
  Vazao02 real,
  Vazao03 real,
  Vazao04 real,
  Vazao05 real,
  Vazao06 real,
  Vazao07 real,
  Vazao08 real,
  Vazao09 real,
  Vazao10 real,
  Vazao11 real,
  Vazao12 real,
  Vazao13 real,
  Vazao14 real,
  Vazao15 real,
  Vazao16 real,
  Vazao17 real,
  Vazao18 real,
  Vazao19 real,
  Vazao20 real,
  Vazao21 real,
  Vazao22 real,
  Vazao23 real,
  Vazao24 real,
  Vazao01Status smallint,
  Vazao02Status smallint,
  Vazao03Status smallint,
  Vazao04Status smallint,
  Vazao05Status smallint,
  Vazao06Status smallint,
  Vazao07Status smallint,
  Vazao08Status smallint,
  Vazao09Status smallint,
  Vazao10Status smallint,
  Vazao11Status smallint,
  Vazao12Status smallint,
  Vazao13Status smallint,
  Vazao14Status smallint,
  Vazao15Status smallint,
  Vazao16Status smallint,
  Vazao17Status smallint,
  Vazao18Status smallint,
  Vazao19Status smallint,
  Vazao20Status smallint,
  Vazao21Status smallint,
  Vazao22Status smallint,
  Vazao23Status smallint,
  Vazao24Status smallint,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Vazoes24 PRIMARY KEY (RegistroID)
);

CREATE TABLE Chuvas24 (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  TipoMedicaoChuvas smallint,
  Maxima real,
  Total real,
  HoraMaxima smallint,
  MaximaStatus smallint,
  TotalStatus smallint,
  Chuva00 real,
  Chuva01 real,
  Chuva02 real,
  Chuva03 real,
  Chuva04 real,
  Chuva05 real,
  Chuva06 real,
  Chuva07 real,
  Chuva08 real,
  Chuva09 real,
  Chuva10 real,
  Chuva11 real,
  Chuva12 real,
  Chuva13 real,
  Chuva14 real,
  Chuva15 real,
  Chuva16 real,
  Chuva17 real,
  Chuva18 real,
  Chuva19 real,
  Chuva20 real,
  Chuva21 real,
  Chuva22 real,
  Chuva23 real,
  Chuva00Status smallint,
  Chuva01Status smallint,
  Chuva02Status smallint,
  Chuva03Status smallint,
  Chuva04Status smallint,
  Chuva05Status smallint,
  Chuva06Status smallint,
  Chuva07Status smallint,
  Chuva08Status smallint,
  Chuva09Status smallint,
  Chuva10Status smallint,
  Chuva11Status smallint,
  Chuva12Status smallint,
  Chuva13Status smallint,
  Chuva14Status smallint,
  Chuva15Status smallint,
  Chuva16Status smallint,
  Chuva17Status smallint,
  Chuva18Status smallint,
  Chuva19Status smallint,
  Chuva20Status smallint,
  Chuva21Status smallint,
  Chuva22Status smallint,
  Chuva23Status smallint,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Chuvas24 PRIMARY KEY (RegistroID)
);

CREATE TABLE Chuvas2 (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  Hora1 timestamp,
  Hora2 timestamp,
  TipoMedicaoChuvas smallint,
  Maxima real,
  Total real,
  DiaMaxima smallint,
  NumDiasDeChuva smallint,
  MaximaStatus smallint,
  TotalStatus smallint,
  NumDiasDeChuvaStatus smallint,
  TotalAnual real,
  TotalAnualStatus smallint,
  Chuva01_1 real,
  Chuva02_1 real,
  Chuva03_1 real,
  Chuva04_1 real,
  Chuva05_1 real,
  Chuva06_1 real,
  Chuva07_1 real,
  Chuva08_1 real,
  Chuva09_1 real,
  Chuva10_1 real,
  Chuva11_1 real,
  Chuva12_1 real,
  Chuva13_1 real,
  Chuva14_1 real,
  Chuva15_1 real,
  Chuva16_1 real,
  Chuva17_1 real,
  Chuva18_1 real,
  Chuva19_1 real,
  Chuva20_1 real,
  Chuva21_1 real,
  Chuva22_1 real,
  Chuva23_1 real,
  Chuva24_1 real,
  Chuva25_1 real,
  Chuva26_1 real,
  Chuva27_1 real,
  Chuva28_1 real,
  Chuva29_1 real,
  Chuva30_1 real,
  Chuva31_1 real,
  Chuva01Status_1 smallint,
  Chuva02Status_1 smallint,
  Chuva03Status_1 smallint,
  Chuva04Status_1 smallint,
  Chuva05Status_1 smallint,
  Chuva06Status_1 smallint,
  Chuva07Status_1 smallint,
  Chuva08Status_1 smallint,
  Chuva09Status_1 smallint,
  Chuva10Status_1 smallint,
  Chuva11Status_1 smallint,
  Chuva12Status_1 smallint,
  Chuva13Status_1 smallint,
  Chuva14Status_1 smallint,
  Chuva15Status_1 smallint,
  Chuva16Status_1 smallint,
  Chuva17Status_1 smallint,
  Chuva18Status_1 smallint,
  Chuva19Status_1 smallint,
  Chuva20Status_1 smallint,
  Chuva21Status_1 smallint,
  Chuva22Status_1 smallint,
  Chuva23Status_1 smallint,
  Chuva24Status_1 smallint,
  Chuva25Status_1 smallint,
  Chuva26Status_1 smallint,
  Chuva27Status_1 smallint,
  Chuva28Status_1 smallint,
  Chuva29Status_1 smallint,
  Chuva30Status_1 smallint,
  Chuva31Status_1 smallint,
  Chuva01_2 real,
  Chuva02_2 real,
  Chuva03_2 real,
  Chuva04_2 real,
  Chuva05_2 real,
  Chuva06_2 real,
  Chuva07_2 real,
  Chuva08_2 real,
  Chuva09_2 real,
  Chuva10_2 real,
  Chuva11_2 real,
  Chuva12_2 real,
  Chuva13_2 real,
  Chuva14_2 real,
  Chuva15_2 real,
  Chuva16_2 real,
  Chuva17_2 real,
  Chuva18_2 real,
  Chuva19_2 real,
  Chuva20_2 real,
  Chuva21_2 real,
  Chuva22_2 real,
  Chuva23_2 real,
  Chuva24_2 real,
  Chuva25_2 real,
  Chuva26_2 real,
  Chuva27_2 real,
  Chuva28_2 real,
  Chuva29_2 real,
  Chuva30_2 real,
  Chuva31_2 real,
  Chuva01Status_2 smallint,
  Chuva02Status_2 smallint,
  Chuva03Status_2 smallint,
  Chuva04Status_2 smallint,
  Chuva05Status_2 smallint,
  Chuva06Status_2 smallint,
  Chuva07Status_2 smallint,
  Chuva08Status_2 smallint,
  Chuva09Status_2 smallint,
  Chuva10Status_2 smallint,
  Chuva11Status_2 smallint,
  Chuva12Status_2 smallint,
  Chuva13Status_2 smallint,
  Chuva14Status_2 smallint,
  Chuva15Status_2 smallint,
  Chuva16Status_2 smallint,
  Chuva17Status_2 smallint,
  Chuva18Status_2 smallint,
  Chuva19Status_2 smallint,
  Chuva20Status_2 smallint,
  Chuva21Status_2 smallint,
  Chuva22Status_2 smallint,
  Chuva23Status_2 smallint,
  Chuva24Status_2 smallint,
  Chuva25Status_2 smallint,
  Chuva26Status_2 smallint,
  Chuva27Status_2 smallint,
  Chuva28Status_2 smallint,
  Chuva29Status_2 smallint,
  Chuva30Status_2 smallint,
  Chuva31Status_2 smallint,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Chuvas2 PRIMARY KEY (RegistroID)
);

CREATE TABLE QualAgua (
  RegistroID double precision,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  Hora timestamp,
  NumMedicao integer,
  PosHorizColeta smallint,
  PosVertColeta smallint,
  Choveu smallint,
  Profundidade real,
  TempAr real,
  TempAmostra real,
  pH real,
  Cor real,
  Turbidez real,
  CondutividadeEletrica real,
  DurezaTotal real,
  Dureza real,
  DQO real,
  DBO real,
  OD real,
  SolTotais real,
  SolFixos real,
  SolVolateis real,
  SolSuspensaoTotais real,
  SolSuspensaoFixos real,
  SolSuspensaoVolateis real,
  SolDissolvidosTotais real,
  SolDissolvidosFixos real,
  SolDissolvidosVolateis real,
  SolSedimentaveis real,
  Detergentes real,
  AlcalinidadeCO3 real,
  AlcalinidadeHCO3 real,
  AlcalinidadeOH real,
  Cloretos real,
  Sulfatos real,
  Sulfetos real,
  Fluoretos real,
  FosfatoTotal real,
  Cianetos real,
  NitrogenioTotal real,
  AmoniaNaoIonizavel real,
  NitrogenioAmoniacal real,
  Nitratos real,
  Nitritos real,
  CompostosOrganoclorados real,
  CompostosOrganofosforados real,
  Aluminio real,
  Arsenio real,
  Cadmio real,
  Chumbo real,
  Cobre real,
  CromoTrivalente real,
  CromoHexavalente real,
  Manganes real,
  Mercurio real,
  Niquel real,
  Zinco real,
  IndiceFenois real,
  ColiformesTotais real,
  ColiformesFecais real,
  CloroResidual real,
  Bario real,
  Berilio real,
  Boro real,
  Cobalto real,
  Estanho real,
  Litio real,
  Prata real,
  Selenio real,
  UranioTotal real,
  Vanadio real,
  Benzeno real,
  BenzoAPireno real,
  n11Dicloroeteno real,
  n12Dicloroetano real,
  Pentaclorofenol real,
  Tetracloroeteno real,
  Tricloroeteno real,
  TetracloretoCarbono real,
  n246Triclorofenol real,
  Aldrin real,
  Clordano real,
  DDT real,
  Dieldrin real,
  Endrin real,
  Endossulfan real,
  EpoxidoHeptacloro real,
  Heptacloro real,
  Lindano real,
  Metoxicloro real,
  DodecacloroNonacloro real,
  BifenilasPolicloradas real,
  Toxafeno real,
  Demeton real,
  Gution real,
  Malation real,
  Paration real,
  Carbaril real,
  Acido24Diclorofenoxiacetico real,
  n245TP real,
  n245T real,
  BHC real,
  Ethion real,
  DySystonDisulfton real,
  Phosdrin real,
  DDEPP real,
  AzinfosEtil real,
  Diazinon real,
  EstreptococosFecais real,
  Salmonelas real,
  Colifagos real,
  BacteriasHeterotroficas real,
  Protozoarios real,
  Fungos real,
  Algas real,
  ContagemBacteriasPlaca real,
  Clorofila real,
  OleosGraxas real,
  AlcalinidadeTotal real,
  CarbonoOrganicoTotal real,
  Hidrocarbonetos real,
  OrtofosfatoTotal real,
  CromoTotal real,
  MetilParation real,
  NitrogenioOrganico real,
  SodioTotal real,
  MagnesioTotal real,
  SilicaDissolvida real,
  PotassioTotal real,
  CalcioTotal real,
  FerroTotal real,
  DescargaLiquida real,
  FosforoTotal real,
  BismutoTotal real,
  Acidez real,
  NitrogenioTotalKJELDAHL real,
  NitrogenioAlbuminoide real,
  Transparencia real,
  EnteroBacteriasPatogenicas real,
  ZooplanctonTotal real,
  Amoniaco real,
  IQA real,
  DataAlt timestamp,
  DataIns timestamp,
  RespAlt smallint,
  ColiformesTermotolerantes real,
  Escherichia real,
  Aluminiodissolvido real,
  Borodissolvido real,
  Cianetolivre real,
  Cobredissolvido real,
  CondutividadeEspecifica real,
  Densidadecianobacterias real,
  Durezamagnesio real,
  FerroDissolvido real,
  FitoplanctonQuantitativo real,
  ODsaturacao real,
  ParametroProfundidade real
);

CREATE TABLE QualAguaStatus (
  RegistroID double precision,
  Removido smallint,
  QualAgua001Status smallint,
  QualAgua002Status smallint,
  QualAgua003Status smallint,
  QualAgua004Status smallint,
  QualAgua005Status smallint,
  QualAgua006Status smallint,
  QualAgua007Status smallint,
  QualAgua008Status smallint,
  QualAgua009Status smallint,
  QualAgua010Status smallint,
  QualAgua011Status smallint,
  QualAgua012Status smallint,
  QualAgua013Status smallint,
  QualAgua014Status smallint,
  QualAgua015Status smallint,
  QualAgua016Status smallint,
  QualAgua017Status smallint,
  QualAgua018Status smallint,
  QualAgua019Status smallint,
  QualAgua020Status smallint,
  QualAgua021Status smallint,
  QualAgua022Status smallint,
  QualAgua023Status smallint,
  QualAgua024Status smallint,
  QualAgua025Status smallint,
  QualAgua026Status smallint,
  QualAgua027Status smallint,
  QualAgua028Status smallint,
  QualAgua029Status smallint,
  QualAgua030Status smallint,
  QualAgua031Status smallint,
  QualAgua032Status smallint,
  QualAgua033Status smallint,
  QualAgua034Status smallint,
  QualAgua035Status smallint,
  QualAgua036Status smallint,
  QualAgua037Status smallint,
  QualAgua038Status smallint,
  QualAgua039Status smallint,
  QualAgua040Status smallint,
  QualAgua041Status smallint,
  QualAgua042Status smallint,
  QualAgua043Status smallint,
  QualAgua044Status smallint,
  QualAgua045Status smallint,
  QualAgua046Status smallint,
  QualAgua047Status smallint,
  QualAgua048Status smallint,
  QualAgua049Status smallint,
  QualAgua050Status smallint,
  QualAgua051Status smallint,
  QualAgua052Status smallint,
  QualAgua053Status smallint,
  QualAgua054Status smallint,
  QualAgua055Status smallint,
  QualAgua056Status smallint,
  QualAgua057Status smallint,
  QualAgua058Status smallint,
  QualAgua059Status smallint,
  QualAgua060Status smallint,
  QualAgua061Status smallint,
  QualAgua062Status smallint,
  QualAgua063Status smallint,
  QualAgua064Status smallint,
  QualAgua065Status smallint,
  QualAgua066Status smallint,
  QualAgua067Status smallint,
  QualAgua068Status smallint,
  QualAgua069Status smallint,
  QualAgua070Status smallint,
  QualAgua071Status smallint,
  QualAgua072Status smallint,
  QualAgua073Status smallint,
  QualAgua074Status smallint,
  QualAgua075Status smallint,
  QualAgua076Status smallint,
  QualAgua077Status smallint,
  QualAgua078Status smallint,
  QualAgua079Status smallint,
  QualAgua080Status smallint,
  QualAgua081Status smallint,
  QualAgua082Status smallint,
  QualAgua083Status smallint,
  QualAgua084Status smallint,
  QualAgua085Status smallint,
  QualAgua086Status smallint,
  QualAgua087Status smallint,
  QualAgua088Status smallint,
  QualAgua089Status smallint,
  QualAgua090Status smallint,
  QualAgua091Status smallint,
  QualAgua092Status smallint,
  QualAgua093Status smallint,
  QualAgua094Status smallint,
  QualAgua095Status smallint,
  QualAgua096Status smallint,
  QualAgua097Status smallint,
  QualAgua098Status smallint,
  QualAgua099Status smallint,
  QualAgua100Status smallint,
  QualAgua101Status smallint,
  QualAgua102Status smallint,
  QualAgua103Status smallint,
  QualAgua104Status smallint,
  QualAgua105Status smallint,
  QualAgua106Status smallint,
  QualAgua107Status smallint,
  QualAgua108Status smallint,
  QualAgua109Status smallint,
  QualAgua110Status smallint,
  QualAgua111Status smallint,
  QualAgua112Status smallint,
  QualAgua113Status smallint,
  QualAgua114Status smallint,
  QualAgua115Status smallint,
  QualAgua116Status smallint,
  QualAgua117Status smallint,
  QualAgua118Status smallint,
  QualAgua119Status smallint,
  QualAgua120Status smallint,
  QualAgua121Status smallint,
  QualAgua122Status smallint,
  QualAgua123Status smallint,
  QualAgua124Status smallint,
  QualAgua125Status smallint,
  QualAgua126Status smallint,
  QualAgua127Status smallint,
  QualAgua128Status smallint,
  QualAgua129Status smallint,
  QualAgua130Status smallint,
  QualAgua131Status smallint,
  QualAgua132Status smallint,
  QualAgua133Status smallint,
  QualAgua134Status smallint,
  QualAgua135Status smallint,
  QualAgua136Status smallint,
  QualAgua137Status smallint,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  QualAgua138Status smallint,
  QualAgua139Status smallint,
  QualAgua140Status smallint,
  QualAgua141Status smallint,
  QualAgua142Status smallint,
  QualAgua143Status smallint,
  QualAgua144Status smallint,
  QualAgua145Status smallint,
  QualAgua146Status smallint,
  QualAgua147Status smallint
);

CREATE TABLE ResumoDescarga (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  Hora timestamp,
  NumMedicao integer,
  Cota real,
  Vazao real,
  AreaMolhada real,
  Largura real,
  VelMedia real,
  Profundidade real,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  Tecnico varchar(255),
  MedidorVazao integer,
  CONSTRAINT PK_ResumoDescarga PRIMARY KEY (RegistroID)
);

CREATE TABLE Sedimentos (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  Hora timestamp,
  NumMedicao integer,
  DataLiq timestamp,
  HoraLiq timestamp,
  NumMedicaoLiq integer,
  Cota real,
  Vazao real,
  AreaMolhada real,
  Largura real,
  VelMedia real,
  ConcentracaoMatSuspensao double precision,
  CotaDeMedicao real,
  TemperaturaDaAgua real,
  ConcentracaoDaAmostraExtra double precision,
  CondutividadeEletrica double precision,
  Observacoes text,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Sedimentos PRIMARY KEY (RegistroID)
);

CREATE TABLE CurvaDescarga (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  PeriodoValidadeInicio timestamp,
  PeriodoValidadeFim timestamp,
  CotaMaxima real,
  CotaMinima real,
  TipoCurva smallint,
  NumeroCurva varchar(5),
  TipoEquacao smallint,
  CoefA double precision,
  CoefH0 double precision,
  CoefN double precision,
  CoefA0 double precision,
  CoefA1 double precision,
  CoefA2 double precision,
  CoefA3 double precision,
  TabelaPassoCota real,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_CurvaDescarga PRIMARY KEY (RegistroID)
);

CREATE TABLE CurvaDescargaTabelaVazao (
  RegistroID double precision,
  Removido smallint,
  Vazao real,
  Cota double precision,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE PerfilTransversal (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  Hora timestamp,
  NumLevantamento integer,
  TipoSecao smallint,
  NumVerticais integer,
  DistanciaPIPF real,
  EixoXDistMaxima real,
  EixoXDistMinima real,
  EixoYCotaMaxima real,
  EixoYCotaMinima real,
  ElmGeomPassoCota real,
  Observacoes text,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_PerfilTransversal PRIMARY KEY (RegistroID)
);

CREATE TABLE PerfilTransversalVert (
  RegistroID double precision,
  Removido smallint,
  Distancia real,
  Cota real,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE Granulometria (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  HoraInicial timestamp,
  HoraFinal timestamp,
  Cota real,
  Largura real,
  TipoAmostra smallint,
  TipoColeta varchar(50),
  TipoEquip varchar(50),
  ProfTotal real,
  OrdemColeta integer,
  DistPTOInicial real,
  ChuvaUlt48 smallint,
  MatFundo15_9 real,
  MatFundo8_0 real,
  MatFundo4_0 real,
  MatFundo2_0 real,
  MatFundo1_0 real,
  MatFundo0_5 real,
  MatFundo0_25 real,
  MatFundo0_125 real,
  MatFundo0_0625 real,
  MatFundoArgila real,
  MatFundoSilte real,
  MatFundoAreia real,
  MatFundoPedregulho real,
  MatFundo0_0_a_0_0156 real,
  MatFundo0_0157_a_0_02 real,
  MatFundo0_0201_a_0_0625 real,
  MatFundo0_0626_a_0_1250 real,
  MatFundo0_1251_a_0_25 real,
  MatFundo0_2501_a_0_5 real,
  MatFundo0_501_a_1_0 real,
  MatFundo1_0001_a_2_0 real,
  MatFundo2_0001_a_4_0 real,
  MatFundo4_0001_a_8_0 real,
  MatFundo8_0001_a_16_000 real,
  MatFundoD10 real,
  MatFundoD16 real,
  MatFundoD35 real,
  MatFundoD50 real,
  MatFundoD65 real,
  MatFundoD84 real,
  MatFundoD90 real,
  MatArrasteVazao real,
  MatArrasteLargRio real,
  MatArrasteLargEquip real,
  MatArrastePesoMat real,
  MatArrasteVelMedia real,
  MatArrasteTempAgua real,
  MatArrasteTempAr real,
  MatArrasteTempoColeta real,
  MatArrasteArraste real,
  MatArraste15_9 real,
  MatArraste8_0 real,
  MatArraste4_0 real,
  MatArraste2_0 real,
  MatArraste1_0 real,
  MatArraste0_5 real,
  MatArraste0_25 real,
  MatArraste0_125 real,
  MatArraste0_0625 real,
  MatArrasteArgila real,
  MatArrasteSilte real,
  MatArrasteAreia real,
  MatArrastePedregulho real,
  MatArraste0_0_a_0_0156 real,
  MatArraste0_0157_a_0_02 real,
  MatArraste0_0201_a_0_0625 real,
  MatArraste0_0626_a_0_1250 real,
  MatArraste0_1251_a_0_25 real,
  MatArraste0_2501_a_0_5 real,
  MatArraste0_501_a_1_0 real,
  MatArraste1_0001_a_2_0 real,
  MatArraste2_0001_a_4_0 real,
  MatArraste4_0001_a_8_0 real,
  MatArraste8_0001_a_16_000 real,
  MatArrasteD10 real,
  MatArrasteD16 real,
  MatArrasteD35 real,
  MatArrasteD50 real,
  MatArrasteD65 real,
  MatArrasteD84 real,
  MatArrasteD90 real,
  MatSusp15_9 real,
  MatSusp8_0 real,
  MatSusp4_0 real,
  MatSusp2_0 real,
  MatSusp1_0 real,
  MatSusp0_5 real,
  MatSusp0_25 real,
  MatSusp0_125 real,
  MatSusp0_0625 real,
  MatSuspArgila real,
  MatSuspSilte real,
  MatSuspAreia real,
  MatSuspPedregulho real,
  MatSusp0_0_a_0_0156 real,
  MatSusp0_0157_a_0_02 real,
  MatSusp0_0201_a_0_0625 real,
  MatSusp0_0626_a_0_1250 real,
  MatSusp0_1251_a_0_25 real,
  MatSusp0_2501_a_0_5 real,
  MatSusp0_501_a_1_0 real,
  MatSusp1_0001_a_2_0 real,
  MatSusp2_0001_a_4_0 real,
  MatSusp4_0001_a_8_0 real,
  MatSusp8_0001_a_16_000 real,
  MatSuspD10 real,
  MatSuspD16 real,
  MatSuspD35 real,
  MatSuspD50 real,
  MatSuspD65 real,
  MatSuspD84 real,
  MatSuspD90 real,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_Granulometria PRIMARY KEY (RegistroID)
);

CREATE TABLE MedDescADCP (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  SecaoMedicao integer,
  SecaoRegua integer,
  NumMedicoes integer,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_MedDescADCP PRIMARY KEY (RegistroID)
);

CREATE TABLE MedDescADCPMedicao (
  RegistroID double precision,
  Removido smallint,
  Num integer,
  HoraInicio timestamp,
  HoraFim timestamp,
  ArqDados varchar(255),
  ArqConf varchar(255),
  EnsembleInicio real,
  EnsembleFim real,
  MargensInicio real,
  MargensFim real,
  Nivel1 real,
  Nivel2 real,
  QT real,
  AQ real,
  QM real,
  Q real,
  Qmedia real,
  Area real,
  Larg real,
  Prof real,
  VelMedia real,
  M real,
  DesvPad real,
  CV real,
  Obs text,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE MedDescMolinete (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  HoraInicial timestamp,
  HoraFinal timestamp,
  SM integer,
  CotaInicial real,
  CotaFinal real,
  Delta real,
  Lastro real,
  MargemInicial smallint,
  TipoMedicao smallint,
  Equipe varchar(255),
  NumVerticais integer,
  PrimDist real,
  Variacao real,
  TempoConst real,
  PINA real,
  NAPF real,
  MetodoCalc smallint,
  LimiteInf real,
  LimiteSup real,
  a1 real,
  b1 real,
  a2 real,
  b2 real,
  a3 real,
  b3 real,
  InfoMolinete varchar(255),
  RotToque real,
  Aferido varchar(255),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_MedDescMolinete PRIMARY KEY (RegistroID)
);

CREATE TABLE MedDescMolineteVert (
  RegistroID double precision,
  Removido smallint,
  Num integer,
  DistAc real,
  LeitHodFundo real,
  Arrasto real,
  ProfReal real,
  NumPontos integer,
  Toque1 real,
  Tempo1 real,
  Toque2 real,
  Tempo2 real,
  Toque3 real,
  Tempo3 real,
  Toque4 real,
  Tempo4 real,
  Toque5 real,
  Tempo5 real,
  Toque6 real,
  Tempo6 real,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE MetodoObtencao (
  RegistroID double precision,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  Codigo integer,
  Nome varchar(100),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE modeloequipamento (
  RegistroID double precision,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  Codigo integer,
  Nome varchar(100),
  MarcaCodigo integer,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE tipomonitoramento (
  RegistroID double precision,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  Codigo integer,
  Nome varchar(100),
  Sigla varchar(20),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE TipoFormaTransmissao (
  RegistroID double precision,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  Codigo integer,
  Nome varchar(100),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE TipoMarca (
  RegistroID double precision,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  Codigo integer,
  Nome varchar(100),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE TipoEquipamento (
  RegistroID double precision,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  Codigo integer,
  Nome varchar(100),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE Observador (
  RegistroID double precision,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  CodigoCPF double precision,
  Nome varchar(100),
  dtnascimento timestamp,
  apelido varchar(100),
  leiturista varchar(100),
  leituristaObservador varchar(1),
  InicioLeitura timestamp,
  FimLeitura timestamp,
  cep varchar(8),
  endereco varchar(200),
  bairro varchar(100),
  estadocodigo integer,
  municipiocodigo integer,
  distanciaestacao double precision,
  telcelular varchar(11),
  telresidencial varchar(11),
  telcomercial varchar(11),
  Latitude double precision,
  Longitude double precision,
  Altitude double precision,
  instrucaoCodigo smallint,
  MetodoPlanimetricoCodigo smallint,
  MetodoAltimetricoCodigo smallint,
  Observacao varchar(300),
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE fichadescritiva (
  RegistroID double precision,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  dataficha timestamp,
  estacaocodigo integer,
  novaestacao varchar(1),
  estacaonome varchar(100),
  roteiro smallint,
  tipoestacao varchar(1),
  codigoadicional varchar(20),
  cursodaguacodigo integer,
  baciaCodigo integer,
  subbaciaCodigo integer,
  estadoCodigo integer,
  municipioCodigo integer,
  responsavelCodigo integer,
  operadoraCodigo integer,
  nomerio varchar(150),
  estacaoareadrenagem integer,
  latitude double precision,
  longitude double precision,
  altitude integer,
  MetodoPlanimetricoCodigo smallint,
  MetodoAltimetricoCodigo smallint,
  localizacao text,
  acessabilidade text,
  infraestrutura text,
  potomografia text,
  observadorCodigo double precision,
  secaoregua varchar(1),
  nlance integer,
  lanceinstalado varchar(100),
  margem varchar(1),
  amplitute integer,
  descricaolance text,
  transbordamentomargemdireita integer,
  transbordamentomargemesquerda integer,
  referencianivel varchar(1),
  secaomedicaostatus varchar(1),
  secaocontrolestatus varchar(1),
  hidraulicoBControleCodigo integer,
  hidraulicoBDistanciaRegua integer,
  hidraulicoBLocalizacaoCodigo integer,
  hidraulicoBDescricao text,
  hidraulicoMControleCodigo integer,
  hidraulicoMDistanciaRegua integer,
  hidraulicoMLocalizacaoCodigo integer,
  hidraulicoMDescricao text,
  hidraulicoAControleCodigo integer,
  hidraulicoADistanciaRegua integer,
  hidraulicoALocalizacaoCodigo integer,
  hidraulicoADescricao text,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE fichamonitoramento (
  RegistroID double precision,
  Removido smallint,
  fichadescritivacodigo double precision,
  responsavelCodigo integer,
  dataativacao timestamp,
  datadesativacao timestamp,
  tipomonitoramentoCodigo integer,
  metodoobtencaoCodigo integer,
  formatransmissaoCodigo integer,
  latitude double precision,
  longitude double precision,
  altitude integer,
  MetodoPlanimetricoCodigo integer,
  MetodoAltimetricoCodigo integer,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE fichaequipamento (
  RegistroID double precision,
  Removido smallint,
  fichadescritivacodigo double precision,
  FichaMonitoramentoCodigo double precision,
  tipoequipamentoCodigo integer,
  TipoMarcaCodigo integer,
  TipoModeloCodigo integer,
  nserie double precision,
  npatrimonio double precision,
  dataativacao timestamp,
  datadesativacao timestamp,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE fichareferencianivel (
  RegistroID double precision,
  Removido smallint,
  fichadescritivacodigo double precision,
  rn integer,
  cota integer,
  estabilidade varchar(1),
  altitude integer,
  MetodoAltimetricoCodigo integer,
  descricao varchar(200),
  observacao text,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE fichasecaomedicao (
  RegistroID double precision,
  Removido smallint,
  fichadescritivacodigo double precision,
  distanciasecaoregua integer,
  localizacaoCodigo integer,
  tipotravessiapredominanteCodigo integer,
  distanciaPIPF integer,
  naturezaleitoCodigo integer,
  processomedicaoCodigo integer,
  regimeCodigo integer,
  ConformacaoCodigo integer,
  Fundo integer,
  MargemDNaturezaCodigo integer,
  MargemDVegetacaoCodigo integer,
  MargemDInclinacaoCodigo integer,
  MargemENaturezaCodigo integer,
  MargemEVegetacaoCodigo integer,
  MargemEInclinacaoCodigo integer,
  Observacao text,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE Identificadores (
  RegistroID double precision,
  UsuarioID double precision,
  ImagemID double precision
);

CREATE TABLE Versao (
  Versao varchar(50),
  Modificacoes text
);

CREATE TABLE MedDescSol (
  RegistroID double precision NOT NULL,
  Importado smallint,
  Temporario smallint,
  Removido smallint,
  ImportadoRepetido smallint,
  EstacaoCodigo integer,
  NivelConsistencia smallint,
  Data timestamp,
  HoraInicial timestamp,
  HoraFinal timestamp,
  SM integer,
  Cota real,
  ChuvaUlt48 smallint,
  NatAmostra smallint,
  IdentificPTO integer,
  InicioCol smallint,
  TipoAmostra smallint,
  DistBicoFundo integer,
  TipoEquip varchar(50),
  DiamBocal integer,
  MetodoCol smallint,
  AnaliseLab smallint,
  SolDissMedios double precision,
  Lab varchar(50),
  TempAgua real,
  TempAr real,
  CondEletrica double precision,
  ConcAmostraExtra double precision,
  DataLiq timestamp,
  HoraLiq timestamp,
  NumAmostras integer,
  ConcMedia double precision,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint,
  CONSTRAINT PK_MedDescSol PRIMARY KEY (RegistroID)
);

CREATE TABLE MedDescSolAmostra (
  RegistroID double precision,
  Removido smallint,
  Num integer,
  Duracao real,
  DistPI real,
  ProfCol real,
  ConcSolSusp real,
  DataIns timestamp,
  DataAlt timestamp,
  RespAlt smallint
);

CREATE TABLE RioEstado0101 (
  RegistroID double precision,
  Removido smallint,
  EstadoCodigo integer
);

CREATE TABLE Temp (
  idTemp integer,
  idEstacao integer,
  data varchar(255),
  cota double precision
);

CREATE TABLE TEMP2 (
  EstacaoCodigo integer,
  mes integer,
  ano integer,
  Media double precision
);

CREATE TABLE TEMP3 (
  EstacaoCodigo integer,
  mes integer,
  ano integer,
  Media double precision
);

CREATE INDEX IDX_Bacia_Codigo ON Bacia (Codigo);

CREATE INDEX IDX_SubBacia_Codigo ON SubBacia (Codigo);

CREATE INDEX IDX_Rio_Codigo ON Rio (Codigo);

CREATE INDEX IDX_Estado_Codigo ON Estado (Codigo);

CREATE INDEX IDX_Municipio_Codigo ON Municipio (Codigo);

CREATE INDEX IDX_Entidade_Codigo ON Entidade (Codigo);

CREATE INDEX IDX_Estacao_Codigo ON Estacao (Codigo);

CREATE INDEX IDX_Estacao_Area ON Estacao (Removido, Importado, Temporario, Codigo, RioCodigo, EstadoCodigo, MunicipioCodigo, ResponsavelCodigo, OperadoraCodigo);

CREATE INDEX IDX_PlanTrab_Ano ON PlanTrab (Ano);

CREATE INDEX IDX_PlanTrabPonto_RegistroID ON PlanTrabPonto (RegistroID);

CREATE INDEX IDX_Imagem_RegistroID ON Imagem (RegistroID);

CREATE INDEX IDX_fichaimagem_RegistroID ON fichaimagem (RegistroID);

CREATE INDEX IDX_fichaimagem_fichadescritivacodigo ON fichaimagem (fichadescritivacodigo);

CREATE UNIQUE INDEX IDX_Usuario_Conta ON Usuario (lower(Conta));

CREATE INDEX IDX_Cotas_EstacaoCodigo ON Cotas (EstacaoCodigo);

CREATE INDEX IDX_Cotas_Series ON Cotas (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data, MediaDiaria);

CREATE INDEX IDX_Cotas_Lista ON Cotas (Removido, Importado, Temporario, MediaDiaria, Data, NivelConsistencia, ImportadoRepetido, TipoMedicaoCotas, Maxima, Minima, Media, DiaMaxima, DiaMinima, RegistroID);

CREATE INDEX IDX_Cotas_Media ON Cotas (Removido, Importado, Temporario, MediaDiaria, Media, RegistroID);

CREATE INDEX IDX_Vazoes_EstacaoCodigo ON Vazoes (EstacaoCodigo);

CREATE INDEX IDX_Vazoes_Series ON Vazoes (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data, MediaDiaria);

CREATE INDEX IDX_Vazoes_Lista ON Vazoes (Removido, Importado, Temporario, MediaDiaria, Data, NivelConsistencia, ImportadoRepetido, MetodoObtencaoVazoes, Maxima, Minima, Media, DiaMaxima, DiaMinima, RegistroID);

CREATE INDEX IDX_Vazoes_Media ON Vazoes (Removido, Importado, Temporario, MediaDiaria, Media, RegistroID);

CREATE INDEX IDX_Chuvas_EstacaoCodigo ON Chuvas (EstacaoCodigo);

CREATE INDEX IDX_Chuvas_Series ON Chuvas (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data);

CREATE INDEX IDX_Chuvas_Lista ON Chuvas (Removido, Importado, Temporario, Data, NivelConsistencia, ImportadoRepetido, TipoMedicaoChuvas, Maxima, Total, DiaMaxima, NumDiasDeChuva, RegistroID);

CREATE INDEX IDX_Clima_EstacaoCodigo ON Clima (EstacaoCodigo);

CREATE INDEX IDX_Clima_Series ON Clima (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data, ParametroClima);

CREATE INDEX IDX_Clima_Lista ON Clima (Removido, Importado, Temporario, Data, NivelConsistencia, ImportadoRepetido, Hora, ParametroClima, Maxima, Minima, Media, Total, DiaMaxima, DiaMinima, NumDiasDeChuva, RegistroID);

CREATE INDEX IDX_Cotas24_EstacaoCodigo ON Cotas24 (EstacaoCodigo);

CREATE INDEX IDX_Cotas24_Data ON Cotas24 (Data);

CREATE INDEX IDX_Cotas24_Lista ON Cotas24 (Removido, Importado, Temporario, Data, NivelConsistencia, ImportadoRepetido, TipoMedicaoCotas, Maxima, Minima, Media, HoraMaxima, HoraMinima, RegistroID);

CREATE INDEX IDX_Vazoes24_EstacaoCodigo ON Vazoes24 (EstacaoCodigo);

CREATE INDEX IDX_Vazoes24_Series ON Vazoes24 (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data, MediaDiaria);

CREATE INDEX IDX_Vazoes24_Lista ON Vazoes24 (Removido, Importado, Temporario, Data, NivelConsistencia, ImportadoRepetido, Maxima, Minima, Media, HoraMaxima, HoraMinima, RegistroID);

CREATE INDEX IDX_Chuvas24_EstacaoCodigo ON Chuvas24 (EstacaoCodigo);

CREATE INDEX IDX_Chuvas24_Series ON Chuvas24 (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data);

CREATE INDEX IDX_Chuvas24_Lista ON Chuvas24 (Removido, Importado, Temporario, Data, NivelConsistencia, ImportadoRepetido, TipoMedicaoChuvas, Maxima, Total, HoraMaxima, RegistroID);

CREATE INDEX IDX_Chuvas2_EstacaoCodigo ON Chuvas2 (EstacaoCodigo);

CREATE INDEX IDX_Chuvas2_Series ON Chuvas2 (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data);

CREATE INDEX IDX_Chuvas2_Lista ON Chuvas2 (Removido, Importado, Temporario, Data, NivelConsistencia, ImportadoRepetido, Hora1, Hora2, TipoMedicaoChuvas, Maxima, Total, DiaMaxima, NumDiasDeChuva, RegistroID);

CREATE INDEX IDX_QualAgua_RegistroID ON QualAgua (RegistroID);

CREATE INDEX IDX_QualAgua_EstacaoCodigo ON QualAgua (EstacaoCodigo);

CREATE INDEX IDX_QualAgua_Series ON QualAgua (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data);

CREATE INDEX IDX_QualAguaStatus_RegistroID ON QualAguaStatus (RegistroID);

CREATE INDEX IDX_ResumoDescarga_EstacaoCodigo ON ResumoDescarga (EstacaoCodigo);

CREATE INDEX IDX_ResumoDescarga_Series ON ResumoDescarga (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data);

CREATE INDEX IDX_Sedimentos_EstacaoCodigo ON Sedimentos (EstacaoCodigo);

CREATE INDEX IDX_Sedimentos_Series ON Sedimentos (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data);

CREATE INDEX IDX_CurvaDescarga_EstacaoCodigo ON CurvaDescarga (EstacaoCodigo);

CREATE INDEX IDX_CurvaDescarga_Series ON CurvaDescarga (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, PeriodoValidadeInicio);

CREATE INDEX IDX_CurvaDescargaTabelaVazao_RegistroID ON CurvaDescargaTabelaVazao (RegistroID);

CREATE INDEX IDX_PerfilTransversal_EstacaoCodigo ON PerfilTransversal (EstacaoCodigo);

CREATE INDEX IDX_PerfilTransversal_Series ON PerfilTransversal (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data);

CREATE INDEX IDX_PerfilTransversalVert_RegistroID ON PerfilTransversalVert (RegistroID);

CREATE INDEX IDX_Granulometria_EstacaoCodigo ON Granulometria (EstacaoCodigo);

CREATE INDEX IDX_Granulometria_Series ON Granulometria (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data);

CREATE INDEX IDX_MedDescADCP_EstacaoCodigo ON MedDescADCP (EstacaoCodigo);

CREATE INDEX IDX_MedDescADCP_Series ON MedDescADCP (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data);

CREATE INDEX IDX_MedDescADCPMedicao_RegistroID ON MedDescADCPMedicao (RegistroID);

CREATE INDEX IDX_MedDescMolinete_EstacaoCodigo ON MedDescMolinete (EstacaoCodigo);

CREATE INDEX IDX_MedDescMolinete_Series ON MedDescMolinete (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data);

CREATE INDEX IDX_MedDescMolineteVert_RegistroID ON MedDescMolineteVert (RegistroID);

CREATE INDEX IDX_MetodoObtencao_RegistroID ON MetodoObtencao (RegistroID);

CREATE INDEX IDX_MetodoObtencao_Codigo ON MetodoObtencao (Codigo);

CREATE INDEX IDX_modeloequipamento_RegistroID ON modeloequipamento (RegistroID);

CREATE INDEX IDX_modeloequipamento_Codigo ON modeloequipamento (Codigo);

CREATE INDEX IDX_tipomonitoramento_RegistroID ON tipomonitoramento (RegistroID);

CREATE INDEX IDX_tipomonitoramento_Codigo ON tipomonitoramento (Codigo);

CREATE INDEX IDX_TipoFormaTransmissao_RegistroID ON TipoFormaTransmissao (RegistroID);

CREATE INDEX IDX_TipoFormaTransmissao_Codigo ON TipoFormaTransmissao (Codigo);

CREATE INDEX IDX_TipoMarca_RegistroID ON TipoMarca (RegistroID);

CREATE INDEX IDX_TipoMarca_Codigo ON TipoMarca (Codigo);

CREATE INDEX IDX_TipoEquipamento_RegistroID ON TipoEquipamento (RegistroID);

CREATE INDEX IDX_TipoEquipamento_Codigo ON TipoEquipamento (Codigo);

CREATE INDEX IDX_Observador_RegistroID ON Observador (RegistroID);

CREATE INDEX IDX_Observador_CodigoCPF ON Observador (CodigoCPF);

CREATE INDEX IDX_fichadescritiva_RegistroID ON fichadescritiva (RegistroID);

CREATE INDEX IDX_fichadescritiva_estacaocodigo ON fichadescritiva (estacaocodigo);

CREATE INDEX IDX_fichamonitoramento_RegistroID ON fichamonitoramento (RegistroID);

CREATE INDEX IDX_fichamonitoramento_fichadescritivacodigo ON fichamonitoramento (fichadescritivacodigo);

CREATE INDEX IDX_fichaequipamento_RegistroID ON fichaequipamento (RegistroID);

CREATE INDEX IDX_fichaequipamento_fichadescritivacodigo ON fichaequipamento (fichadescritivacodigo);

CREATE INDEX IDX_fichaequipamento_FichaMonitoramentoCodigo ON fichaequipamento (FichaMonitoramentoCodigo);

CREATE INDEX IDX_fichareferencianivel_RegistroID ON fichareferencianivel (RegistroID);

CREATE INDEX IDX_fichareferencianivel_fichadescritivacodigo ON fichareferencianivel (fichadescritivacodigo);

CREATE INDEX IDX_fichasecaomedicao_RegistroID ON fichasecaomedicao (RegistroID);

CREATE INDEX IDX_fichasecaomedicao_fichadescritivacodigo ON fichasecaomedicao (fichadescritivacodigo);

CREATE INDEX IDX_MedDescSol_EstacaoCodigo ON MedDescSol (EstacaoCodigo);

CREATE INDEX IDX_MedDescSol_Series ON MedDescSol (Removido, Importado, Temporario, EstacaoCodigo, NivelConsistencia, Data);

CREATE INDEX IDX_MedDescSolAmostra_RegistroID ON MedDescSolAmostra (RegistroID);

CREATE VIEW EstacaoValida AS SELECT BaciaCodigo, SubBaciaCodigo, RioCodigo, EstadoCodigo, MunicipioCodigo, ResponsavelCodigo, ResponsavelUnidade, ResponsavelJurisdicao, OperadoraCodigo, OperadoraUnidade, OperadoraSubUnidade, TipoEstacao, Codigo, Nome, CodigoAdicional, Latitude, Longitude, Altitude, AreaDrenagem, TipoEstacaoEscala, TipoEstacaoRegistradorNivel, TipoEstacaoDescLiquida, TipoEstacaoSedimentos, TipoEstacaoQualAgua, TipoEstacaoPluviometro, TipoEstacaoRegistradorChuva, TipoEstacaoTanqueEvapo, TipoEstacaoClimatologica, TipoEstacaoPiezometria, TipoEstacaoTelemetrica, PeriodoEscalaInicio, PeriodoEscalaFim, PeriodoRegistradorNivelInicio, PeriodoRegistradorNivelFim, PeriodoDescLiquidaInicio, PeriodoDescLiquidaFim, PeriodoSedimentosInicio, PeriodoSedimentosFim, PeriodoQualAguaInicio, PeriodoQualAguaFim, PeriodoPluviometroInicio, PeriodoPluviometroFim, PeriodoRegistradorChuvaInicio, PeriodoRegistradorChuvaFim, PeriodoTanqueEvapoInicio, PeriodoTanqueEvapoFim, PeriodoClimatologicaInicio, PeriodoClimatologicaFim, PeriodoPiezometriaInicio, PeriodoPiezometriaFim, PeriodoTelemetricaInicio, PeriodoTelemetricaFim, TipoRedeBasica, TipoRedeEnergetica, TipoRedeNavegacao, TipoRedeCursoDagua, TipoRedeEstrategica, TipoRedeCaptacao, TipoRedeSedimentos, TipoRedeQualAgua, TipoRedeClasseVazao, UltimaAtualizacao, Operando, Descricao, Historico, NumImagens FROM Estacao WHERE Importado = 0 AND Temporario = 0 AND Removido = 0;

CREATE VIEW vwEstacoes AS SELECT E.RegistroID, E.Importado, E.Temporario, E.Removido, E.ImportadoRepetido, E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, R.Nome AS NomeRio, E.EstadoCodigo, ES.Sigla AS EstadoSigla, E.MunicipioCodigo, MU.Nome AS NomeMunicipio, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.UltimaAtualizacao, E.Operando, E.Descricao, E.Historico, E.NumImagens, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Estacao E LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_Chuvas AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.TipoMedicaoChuvas, T.Maxima, T.Total, T.DiaMaxima, T.NumDiasDeChuva, T.Chuva01, T.Chuva02, T.Chuva03, T.Chuva04, T.Chuva05, T.Chuva06, T.Chuva07, T.Chuva08, T.Chuva09, T.Chuva10, T.Chuva11, T.Chuva12, T.Chuva13, T.Chuva14, T.Chuva15, T.Chuva16, T.Chuva17, T.Chuva18, T.Chuva19, T.Chuva20, T.Chuva21, T.Chuva22, T.Chuva23, T.Chuva24, T.Chuva25, T.Chuva26, T.Chuva27, T.Chuva28, T.Chuva29, T.Chuva30, T.Chuva31, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Chuvas T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_Chuvas2 AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora1, T.Hora2, T.TipoMedicaoChuvas, T.Maxima, T.Total, T.DiaMaxima, T.NumDiasDeChuva, T.Chuva01_1, T.Chuva02_1, T.Chuva03_1, T.Chuva04_1, T.Chuva05_1, T.Chuva06_1, T.Chuva07_1, T.Chuva08_1, T.Chuva09_1, T.Chuva10_1, T.Chuva11_1, T.Chuva12_1, T.Chuva13_1, T.Chuva14_1, T.Chuva15_1, T.Chuva16_1, T.Chuva17_1, T.Chuva18_1, T.Chuva19_1, T.Chuva20_1, T.Chuva21_1, T.Chuva22_1, T.Chuva23_1, T.Chuva24_1, T.Chuva25_1, T.Chuva26_1, T.Chuva27_1, T.Chuva28_1, T.Chuva29_1, T.Chuva30_1, T.Chuva31_1, T.Chuva01_2, T.Chuva02_2, T.Chuva03_2, T.Chuva04_2, T.Chuva05_2, T.Chuva06_2, T.Chuva07_2, T.Chuva08_2, T.Chuva09_2, T.Chuva10_2, T.Chuva11_2, T.Chuva12_2, T.Chuva13_2, T.Chuva14_2, T.Chuva15_2, T.Chuva16_2, T.Chuva17_2, T.Chuva18_2, T.Chuva19_2, T.Chuva20_2, T.Chuva21_2, T.Chuva22_2, T.Chuva23_2, T.Chuva24_2, T.Chuva25_2, T.Chuva26_2, T.Chuva27_2, T.Chuva28_2, T.Chuva29_2, T.Chuva30_2, T.Chuva31_2, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Chuvas2 T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_Chuvas24 AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.TipoMedicaoChuvas, T.Maxima, T.Total, T.HoraMaxima, T.Chuva00, T.Chuva01, T.Chuva02, T.Chuva03, T.Chuva04, T.Chuva05, T.Chuva06, T.Chuva07, T.Chuva08, T.Chuva09, T.Chuva10, T.Chuva11, T.Chuva12, T.Chuva13, T.Chuva14, T.Chuva15, T.Chuva16, T.Chuva17, T.Chuva18, T.Chuva19, T.Chuva20, T.Chuva21, T.Chuva22, T.Chuva23, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Chuvas24 T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_Clima AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.ParametroClima, T.Maxima, T.Minima, T.Media, T.Total, T.DiaMaxima, T.DiaMinima, T.NumDiasDeChuva, T.Clima01, T.Clima02, T.Clima03, T.Clima04, T.Clima05, T.Clima06, T.Clima07, T.Clima08, T.Clima09, T.Clima10, T.Clima11, T.Clima12, T.Clima13, T.Clima14, T.Clima15, T.Clima16, T.Clima17, T.Clima18, T.Clima19, T.Clima20, T.Clima21, T.Clima22, T.Clima23, T.Clima24, T.Clima25, T.Clima26, T.Clima27, T.Clima28, T.Clima29, T.Clima30, T.Clima31, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Clima T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_Cotas AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.MediaDiaria, T.TipoMedicaoCotas, T.Maxima, T.Minima, T.Media, T.DiaMaxima, T.DiaMinima, T.Cota01, T.Cota02, T.Cota03, T.Cota04, T.Cota05, T.Cota06, T.Cota07, T.Cota08, T.Cota09, T.Cota10, T.Cota11, T.Cota12, T.Cota13, T.Cota14, T.Cota15, T.Cota16, T.Cota17, T.Cota18, T.Cota19, T.Cota20, T.Cota21, T.Cota22, T.Cota23, T.Cota24, T.Cota25, T.Cota26, T.Cota27, T.Cota28, T.Cota29, T.Cota30, T.Cota31, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Cotas T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_Cotas24 AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.TipoMedicaoCotas, T.Maxima, T.Minima, T.Media, T.HoraMaxima, T.HoraMinima, T.Cota00, T.Cota01, T.Cota02, T.Cota03, T.Cota04, T.Cota05, T.Cota06, T.Cota07, T.Cota08, T.Cota09, T.Cota10, T.Cota11, T.Cota12, T.Cota13, T.Cota14, T.Cota15, T.Cota16, T.Cota17, T.Cota18, T.Cota19, T.Cota20, T.Cota21, T.Cota22, T.Cota23, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Cotas24 T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_CurvaDescarga AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.PeriodoValidadeInicio, T.PeriodoValidadeFim, T.CotaMaxima, T.CotaMinima, T.TipoCurva, T.NumeroCurva, T.TipoEquacao, T.CoefA, T.CoefH0, T.CoefN, T.CoefA0, T.CoefA1, T.CoefA2, T.CoefA3, T.TabelaPassoCota, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM CurvaDescarga T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_Granulometria AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.HoraInicial, T.HoraFinal, T.Cota, T.Largura, T.TipoAmostra, T.TipoColeta, T.TipoEquip, T.ProfTotal, T.OrdemColeta, T.DistPTOInicial, T.ChuvaUlt48, T.MatFundo15_9, T.MatFundo8_0, T.MatFundo4_0, T.MatFundo2_0, T.MatFundo1_0, T.MatFundo0_5, T.MatFundo0_25, T.MatFundo0_125, T.MatFundo0_0625, T.MatFundoArgila, T.MatFundoSilte, T.MatFundoAreia, T.MatFundoPedregulho, T.MatFundo0_0_a_0_0156, T.MatFundo0_0157_a_0_02, T.MatFundo0_0201_a_0_0625, T.MatFundo0_0626_a_0_1250, T.MatFundo0_1251_a_0_25, T.MatFundo0_2501_a_0_5, T.MatFundo0_501_a_1_0, T.MatFundo1_0001_a_2_0, T.MatFundo2_0001_a_4_0, T.MatFundo4_0001_a_8_0, T.MatFundo8_0001_a_16_000, T.MatFundoD10, T.MatFundoD16, T.MatFundoD35, T.MatFundoD50, T.MatFundoD65, T.MatFundoD84, T.MatFundoD90, T.MatArrasteVazao, T.MatArrasteLargRio, T.MatArrasteLargEquip, T.MatArrastePesoMat, T.MatArrasteVelMedia, T.MatArrasteTempAgua, T.MatArrasteTempAr, T.MatArrasteTempoColeta, T.MatArrasteArraste, T.MatArraste15_9, T.MatArraste8_0, T.MatArraste4_0, T.MatArraste2_0, T.MatArraste1_0, T.MatArraste0_5, T.MatArraste0_25, T.MatArraste0_125, T.MatArraste0_0625, T.MatArrasteArgila, T.MatArrasteSilte, T.MatArrasteAreia, T.MatArrastePedregulho, T.MatArraste0_0_a_0_0156, T.MatArraste0_0157_a_0_02, T.MatArraste0_0201_a_0_0625, T.MatArraste0_0626_a_0_1250, T.MatArraste0_1251_a_0_25, T.MatArraste0_2501_a_0_5, T.MatArraste0_501_a_1_0, T.MatArraste1_0001_a_2_0, T.MatArraste2_0001_a_4_0, T.MatArraste4_0001_a_8_0, T.MatArraste8_0001_a_16_000, T.MatArrasteD10, T.MatArrasteD16, T.MatArrasteD35, T.MatArrasteD50, T.MatArrasteD65, T.MatArrasteD84, T.MatArrasteD90, T.MatSusp15_9, T.MatSusp8_0, T.MatSusp4_0, T.MatSusp2_0, T.MatSusp1_0, T.MatSusp0_5, T.MatSusp0_25, T.MatSusp0_125, T.MatSusp0_0625, T.MatSuspArgila, T.MatSuspSilte, T.MatSuspAreia, T.MatSuspPedregulho, T.MatSusp0_0_a_0_0156, T.MatSusp0_0157_a_0_02, T.MatSusp0_0201_a_0_0625, T.MatSusp0_0626_a_0_1250, T.MatSusp0_1251_a_0_25, T.MatSusp0_2501_a_0_5, T.MatSusp0_501_a_1_0, T.MatSusp1_0001_a_2_0, T.MatSusp2_0001_a_4_0, T.MatSusp4_0001_a_8_0, T.MatSusp8_0001_a_16_000, T.MatSuspD10, T.MatSuspD16, T.MatSuspD35, T.MatSuspD50, T.MatSuspD65, T.MatSuspD84, T.MatSuspD90, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Granulometria T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_MedDescADCP AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.SecaoMedicao, T.SecaoRegua, T.NumMedicoes, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM MedDescADCP T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_MedDescMolinete AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.HoraInicial, T.HoraFinal, T.SM, T.CotaInicial, T.CotaFinal, T.Delta, T.Lastro, T.MargemInicial, T.TipoMedicao, T.Equipe, T.NumVerticais, T.PrimDist, T.Variacao, T.TempoConst, T.PINA, T.NAPF, T.MetodoCalc, T.LimiteInf, T.LimiteSup, T.a1, T.b1, T.a2, T.b2, T.a3, T.b3, T.InfoMolinete, T.RotToque, T.Aferido, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM MedDescMolinete T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_MedDescSol AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.HoraInicial, T.HoraFinal, T.SM, T.Cota, T.ChuvaUlt48, T.NatAmostra, T.IdentificPTO, T.InicioCol, T.TipoAmostra, T.DistBicoFundo, T.TipoEquip, T.DiamBocal, T.MetodoCol, T.AnaliseLab, T.SolDissMedios, T.Lab, T.TempAgua, T.TempAr, T.CondEletrica, T.ConcAmostraExtra, T.DataLiq, T.HoraLiq, T.NumAmostras, T.ConcMedia, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM MedDescSol T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_PerfilTransversal AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.NumLevantamento, T.TipoSecao, T.NumVerticais, T.DistanciaPIPF, T.EixoXDistMaxima, T.EixoXDistMinima, T.EixoYCotaMaxima, T.EixoYCotaMinima, T.Observacoes, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM PerfilTransversal T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_QualAgua AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.NumMedicao, T.PosHorizColeta, T.PosVertColeta, T.Choveu, T.Profundidade, T.TempAr, T.TempAmostra, T.pH, T.Cor, T.Turbidez, T.CondutividadeEletrica, T.DurezaTotal, T.Dureza, T.DQO, T.DBO, T.OD, T.SolTotais, T.SolFixos, T.SolVolateis, T.SolSuspensaoTotais, T.SolSuspensaoFixos, T.SolSuspensaoVolateis, T.SolDissolvidosTotais, T.SolDissolvidosFixos, T.SolDissolvidosVolateis, T.SolSedimentaveis, T.Detergentes, T.AlcalinidadeCO3, T.AlcalinidadeHCO3, T.AlcalinidadeOH, T.Cloretos, T.Sulfatos, T.Sulfetos, T.Fluoretos, T.FosfatoTotal, T.Cianetos, T.NitrogenioTotal, T.AmoniaNaoIonizavel, T.NitrogenioAmoniacal, T.Nitratos, T.Nitritos, T.CompostosOrganoclorados, T.CompostosOrganofosforados, T.Aluminio, T.Arsenio, T.Cadmio, T.Chumbo, T.Cobre, T.CromoTrivalente, T.CromoHexavalente, T.Manganes, T.Mercurio, T.Niquel, T.Zinco, T.IndiceFenois, T.ColiformesTotais, T.ColiformesFecais, T.CloroResidual, T.Bario, T.Berilio, T.Boro, T.Cobalto, T.Estanho, T.Litio, T.Prata, T.Selenio, T.UranioTotal, T.Vanadio, T.Benzeno, T.BenzoAPireno, T.n11Dicloroeteno, T.n12Dicloroetano, T.Pentaclorofenol, T.Tetracloroeteno, T.Tricloroeteno, T.TetracloretoCarbono, T.n246Triclorofenol, T.Aldrin, T.Clordano, T.DDT, T.Dieldrin, T.Endrin, T.Endossulfan, T.EpoxidoHeptacloro, T.Heptacloro, T.Lindano, T.Metoxicloro, T.DodecacloroNonacloro, T.BifenilasPolicloradas, T.Toxafeno, T.Demeton, T.Gution, T.Malation, T.Paration, T.Carbaril, T.Acido24Diclorofenoxiacetico, T.n245TP, T.n245T, T.BHC, T.Ethion, T.DySystonDisulfton, T.Phosdrin, T.DDEPP, T.AzinfosEtil, T.Diazinon, T.EstreptococosFecais, T.Salmonelas, T.Colifagos, T.BacteriasHeterotroficas, T.Protozoarios, T.Fungos, T.Algas, T.ContagemBacteriasPlaca, T.Clorofila, T.OleosGraxas, T.AlcalinidadeTotal, T.CarbonoOrganicoTotal, T.Hidrocarbonetos, T.OrtofosfatoTotal, T.CromoTotal, T.MetilParation, T.NitrogenioOrganico, T.SodioTotal, T.MagnesioTotal, T.SilicaDissolvida, T.PotassioTotal, T.CalcioTotal, T.FerroTotal, T.DescargaLiquida, T.FosforoTotal, T.BismutoTotal, T.Acidez, T.NitrogenioTotalKJELDAHL, T.NitrogenioAlbuminoide, T.Transparencia, T.EnteroBacteriasPatogenicas, T.ZooplanctonTotal, T.Amoniaco, T.IQA, T.ColiformesTermotolerantes, T.Escherichia, T.Aluminiodissolvido, T.Borodissolvido, T.Cianetolivre, T.Cobredissolvido, T.CondutividadeEspecifica, T.Densidadecianobacterias, T.Durezamagnesio, T.FerroDissolvido, T.FitoplanctonQuantitativo, T.ODsaturacao, T.ParametroProfundidade, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM QualAgua T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_ResumoDescarga AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.NumMedicao, T.Cota, T.Vazao, T.AreaMolhada, T.Largura, T.VelMedia, T.Profundidade, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe, T.Tecnico, T.MedidorVazao FROM ResumoDescarga T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_Sedimentos AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.NumMedicao, T.DataLiq, T.HoraLiq, T.NumMedicaoLiq, T.Cota, T.Vazao, T.AreaMolhada, T.Largura, T.VelMedia, T.ConcentracaoMatSuspensao, T.CotaDeMedicao, T.TemperaturaDaAgua, T.ConcentracaoDaAmostraExtra, T.CondutividadeEletrica, T.Observacoes, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Sedimentos T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_Vazoes AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.MediaDiaria, T.MetodoObtencaoVazoes, T.Maxima, T.Minima, T.Media, T.DiaMaxima, T.DiaMinima, T.MaximaStatus, T.MinimaStatus, T.MediaStatus, T.MediaAnual, T.MediaAnualStatus, T.Vazao01, T.Vazao02, T.Vazao03, T.Vazao04, T.Vazao05, T.Vazao06, T.Vazao07, T.Vazao08, T.Vazao09, T.Vazao10, T.Vazao11, T.Vazao12, T.Vazao13, T.Vazao14, T.Vazao15, T.Vazao16, T.Vazao17, T.Vazao18, T.Vazao19, T.Vazao20, T.Vazao21, T.Vazao22, T.Vazao23, T.Vazao24, T.Vazao25, T.Vazao26, T.Vazao27, T.Vazao28, T.Vazao29, T.Vazao30, T.Vazao31, T.Vazao01Status, T.Vazao02Status, T.Vazao03Status, T.Vazao04Status, T.Vazao05Status, T.Vazao06Status, T.Vazao07Status, T.Vazao08Status, T.Vazao09Status, T.Vazao10Status, T.Vazao11Status, T.Vazao12Status, T.Vazao13Status, T.Vazao14Status, T.Vazao15Status, T.Vazao16Status, T.Vazao17Status, T.Vazao18Status, T.Vazao19Status, T.Vazao20Status, T.Vazao21Status, T.Vazao22Status, T.Vazao23Status, T.Vazao24Status, T.Vazao25Status, T.Vazao26Status, T.Vazao27Status, T.Vazao28Status, T.Vazao29Status, T.Vazao30Status, T.Vazao31Status, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Vazoes T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Estacao_Vazoes24 AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.MediaDiaria, T.MetodoObtencaoVazoes, T.Maxima, T.Minima, T.Media, T.HoraMaxima, T.HoraMinima, T.Vazao01, T.Vazao02, T.Vazao03, T.Vazao04, T.Vazao05, T.Vazao06, T.Vazao07, T.Vazao08, T.Vazao09, T.Vazao10, T.Vazao11, T.Vazao12, T.Vazao13, T.Vazao14, T.Vazao15, T.Vazao16, T.Vazao17, T.Vazao18, T.Vazao19, T.Vazao20, T.Vazao21, T.Vazao22, T.Vazao23, T.Vazao24, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Vazoes24 T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;

CREATE VIEW Series_Chuvas AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Chuvas WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;

CREATE VIEW Series_Chuvas2 AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Chuvas2 WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;

CREATE VIEW Series_Chuvas24 AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Chuvas24 WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;

CREATE VIEW Series_Clima AS SELECT Importado, EstacaoCodigo, NivelConsistencia, ParametroClima, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Clima WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia, ParametroClima;

CREATE VIEW Series_Cotas AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Cotas WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria;

CREATE VIEW Series_Cotas24 AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Cotas24 WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;

CREATE VIEW Series_CurvaDescarga AS SELECT Importado, EstacaoCodigo, NivelConsistencia, PeriodoValidadeInicio, PeriodoValidadeFim, CotaMinima, CotaMaxima FROM CurvaDescarga WHERE Temporario = 0 AND Removido = 0 GROUP BY Importado, EstacaoCodigo, NivelConsistencia, PeriodoValidadeInicio, PeriodoValidadeFim, CotaMinima, CotaMaxima;

CREATE VIEW Series_Granulometria AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Granulometria WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;

CREATE VIEW Series_MedDescADCP AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM MedDescADCP WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;

CREATE VIEW Series_MedDescMolinete AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM MedDescMolinete WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;

CREATE VIEW Series_MedDescSol AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM MedDescSol WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;

CREATE VIEW Series_PerfilTransversal AS SELECT Importado, EstacaoCodigo, NivelConsistencia, Data FROM PerfilTransversal WHERE Temporario = 0 AND Removido = 0 AND Importado IS NOT NULL AND EstacaoCodigo IS NOT NULL AND NivelConsistencia IS NOT NULL AND Data IS NOT NULL;

CREATE VIEW Series_QualAgua AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM QualAgua WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;

CREATE VIEW Series_ResumoDescarga AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM ResumoDescarga WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;

CREATE VIEW Series_Sedimentos AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Sedimentos WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;

CREATE VIEW Series_Vazoes AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Vazoes WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria;

CREATE VIEW Series_Vazoes24 AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Vazoes24 WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria;

CREATE VIEW Series_Granulometria_Ponto AS SELECT Importado, EstacaoCodigo, NivelConsistencia, Data FROM Granulometria WHERE Temporario = 0 AND Removido = 0 AND Importado IS NOT NULL AND EstacaoCodigo IS NOT NULL AND NivelConsistencia IS NOT NULL AND Data IS NOT NULL;

CREATE VIEW Series_Uniao_Cotas AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria AS TipoReg, MediaDiaria, Inicio, Fim FROM Series_Cotas UNION SELECT Importado, EstacaoCodigo, NivelConsistencia, 11, 0, Inicio, Fim FROM Series_Cotas24;

CREATE VIEW Series_Uniao_Chuvas AS SELECT Importado, EstacaoCodigo, NivelConsistencia, 13 AS TipoReg, 1 AS TotalDiario, Inicio, Fim FROM Series_Chuvas UNION SELECT Importado, EstacaoCodigo, NivelConsistencia, 14, 0, Inicio, Fim FROM Series_Chuvas2 UNION SELECT Importado, EstacaoCodigo, NivelConsistencia, 15, 0, Inicio, Fim FROM Series_Chuvas24;

CREATE VIEW Series_Uniao_Vazoes AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria, Inicio, Fim FROM Series_Vazoes;

CREATE VIEW vwobservador AS SELECT o.RegistroID, o.Importado, o.Temporario, o.Removido, o.ImportadoRepetido, o.CodigoCPF, o.Nome, o.dtnascimento, o.instrucaoCodigo, o.apelido, o.leiturista, o.leituristaObservador, o.InicioLeitura, o.FimLeitura, o.cep, o.endereco, o.bairro, o.estadocodigo, e.Nome AS nomeestado, o.municipiocodigo, m.Nome AS nomemunicipio, o.distanciaestacao, o.telcelular, o.telresidencial, o.telcomercial, o.Latitude, o.Longitude, o.Altitude, o.MetodoPlanimetricoCodigo, o.MetodoAltimetricoCodigo, o.Observacao, o.DataIns, o.DataAlt, o.RespAlt FROM Observador o LEFT JOIN Estado e ON e.Codigo = o.estadocodigo AND COALESCE(e.Importado, 0) = 0 AND COALESCE(e.Temporario, 0) = 0 AND COALESCE(e.Removido, 0) = 0 AND COALESCE(e.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio m ON m.Codigo = o.municipiocodigo AND COALESCE(m.Importado, 0) = 0 AND COALESCE(m.Temporario, 0) = 0 AND COALESCE(m.Removido, 0) = 0 AND COALESCE(m.ImportadoRepetido, 0) = 0;

CREATE VIEW vwfichadescritiva AS SELECT f.RegistroID, f.Importado, f.Temporario, f.Removido, f.ImportadoRepetido, f.dataficha, f.estacaocodigo, f.novaestacao, f.estacaonome, f.roteiro, f.tipoestacao, f.codigoadicional, f.cursodaguacodigo, f.baciaCodigo, b.Nome AS nomebacia, f.subbaciaCodigo, sb.Nome AS subbacianome, f.estadoCodigo, es.Nome AS nomeestado, f.municipioCodigo, mu.Nome AS nomemunicipio, f.responsavelCodigo, f.operadoraCodigo, f.nomerio, f.estacaoareadrenagem, f.latitude, f.longitude, f.altitude, f.MetodoPlanimetricoCodigo, f.MetodoAltimetricoCodigo, f.localizacao, f.acessabilidade, f.infraestrutura, f.potomografia, f.observadorCodigo, f.secaoregua, f.nlance, f.lanceinstalado, f.margem, f.amplitute, f.descricaolance, f.transbordamentomargemdireita, f.transbordamentomargemesquerda, f.referencianivel, f.secaomedicaostatus, f.secaocontrolestatus, f.hidraulicoBControleCodigo, f.hidraulicoBDistanciaRegua, f.hidraulicoBLocalizacaoCodigo, f.hidraulicoBDescricao, f.hidraulicoMControleCodigo, f.hidraulicoMDistanciaRegua, f.hidraulicoMLocalizacaoCodigo, f.hidraulicoMDescricao, f.hidraulicoAControleCodigo, f.hidraulicoADistanciaRegua, f.hidraulicoALocalizacaoCodigo, f.hidraulicoADescricao, f.DataIns, f.DataAlt, f.RespAlt FROM fichadescritiva f LEFT JOIN Bacia b ON b.Codigo = f.baciaCodigo AND COALESCE(b.Importado, 0) = 0 AND COALESCE(b.Temporario, 0) = 0 AND COALESCE(b.Removido, 0) = 0 LEFT JOIN SubBacia sb ON sb.Codigo = f.subbaciaCodigo AND COALESCE(sb.Importado, 0) = 0 AND COALESCE(sb.Temporario, 0) = 0 AND COALESCE(sb.Removido, 0) = 0 LEFT JOIN Estado es ON es.Codigo = f.estadoCodigo AND COALESCE(es.Importado, 0) = 0 AND COALESCE(es.Temporario, 0) = 0 AND COALESCE(es.Removido, 0) = 0 LEFT JOIN Municipio mu ON mu.Codigo = f.municipioCodigo AND COALESCE(mu.Importado, 0) = 0 AND COALESCE(mu.Temporario, 0) = 0 AND COALESCE(mu.Removido, 0) = 0;

CREATE VIEW vwficha_equipamento AS SELECT fe.tipoequipamentoCodigo, te.Nome AS nomeequipamento, fe.TipoMarcaCodigo, tm.Nome AS nomemarca, fe.TipoModeloCodigo, me.Nome AS nomemodelo, fe.nserie, fe.npatrimonio, fe.dataativacao, fe.datadesativacao, fe.FichaMonitoramentoCodigo, fe.fichadescritivacodigo, fe.RegistroID FROM fichaequipamento fe LEFT JOIN TipoEquipamento te ON te.Codigo = fe.tipoequipamentoCodigo AND COALESCE(te.Importado, 0) = 0 AND COALESCE(te.Temporario, 0) = 0 AND COALESCE(te.Removido, 0) = 0 AND COALESCE(te.ImportadoRepetido, 0) = 0 LEFT JOIN TipoMarca tm ON tm.Codigo = fe.TipoMarcaCodigo AND COALESCE(tm.Importado, 0) = 0 AND COALESCE(tm.Temporario, 0) = 0 AND COALESCE(tm.Removido, 0) = 0 AND COALESCE(tm.ImportadoRepetido, 0) = 0 LEFT JOIN modeloequipamento me ON me.Codigo = fe.TipoModeloCodigo AND COALESCE(me.Importado, 0) = 0 AND COALESCE(me.Temporario, 0) = 0 AND COALESCE(me.Removido, 0) = 0 AND COALESCE(me.ImportadoRepetido, 0) = 0;

CREATE VIEW vwficha_fichasecaomedicao AS SELECT distanciasecaoregua, localizacaoCodigo, tipotravessiapredominanteCodigo, distanciaPIPF, naturezaleitoCodigo, processomedicaoCodigo, regimeCodigo, ConformacaoCodigo, Fundo, MargemDNaturezaCodigo, MargemDVegetacaoCodigo, MargemDInclinacaoCodigo, MargemENaturezaCodigo, MargemEVegetacaoCodigo, MargemEInclinacaoCodigo, Observacao, RegistroID, fichadescritivacodigo FROM fichasecaomedicao;

CREATE VIEW vwficha_monitoramento AS SELECT f.RegistroID, f.fichadescritivacodigo, f.responsavelCodigo, en.Sigla AS siglaeresponsavel, f.tipomonitoramentoCodigo, tm.Nome AS nometipomonitoramento, f.metodoobtencaoCodigo, mo.Nome AS nomemetodoobtencao, f.formatransmissaoCodigo, tf.Nome AS nometipoformatransmissao, f.dataativacao, f.datadesativacao, f.latitude, f.longitude, f.altitude, f.MetodoPlanimetricoCodigo, f.MetodoAltimetricoCodigo FROM fichamonitoramento f LEFT JOIN Entidade en ON en.Codigo = f.responsavelCodigo AND COALESCE(en.Importado, 0) = 0 AND COALESCE(en.Temporario, 0) = 0 AND COALESCE(en.Removido, 0) = 0 AND COALESCE(en.ImportadoRepetido, 0) = 0 LEFT JOIN tipomonitoramento tm ON tm.Codigo = f.tipomonitoramentoCodigo AND COALESCE(tm.Importado, 0) = 0 AND COALESCE(tm.Temporario, 0) = 0 AND COALESCE(tm.Removido, 0) = 0 AND COALESCE(tm.ImportadoRepetido, 0) = 0 LEFT JOIN MetodoObtencao mo ON mo.Codigo = f.metodoobtencaoCodigo AND COALESCE(mo.Importado, 0) = 0 AND COALESCE(mo.Temporario, 0) = 0 AND COALESCE(mo.Removido, 0) = 0 AND COALESCE(mo.ImportadoRepetido, 0) = 0 LEFT JOIN TipoFormaTransmissao tf ON tf.Codigo = f.formatransmissaoCodigo AND COALESCE(tf.Importado, 0) = 0 AND COALESCE(tf.Temporario, 0) = 0 AND COALESCE(tf.Removido, 0) = 0 AND COALESCE(tf.ImportadoRepetido, 0) = 0;

CREATE VIEW vwficha_ReferenciaNivel AS SELECT RegistroID AS codigo, fichadescritivacodigo, rn, cota, estabilidade, altitude, MetodoAltimetricoCodigo, descricao, observacao FROM fichareferencianivel;

INSERT INTO Identificadores (RegistroID, UsuarioID, ImagemID) VALUES (1, 1, 1);

INSERT INTO Versao (Versao, Modificacoes) VALUES ('1.4.0.000', NULL);

INSERT INTO QualAguaStatus (RegistroID) VALUES (NULL);

