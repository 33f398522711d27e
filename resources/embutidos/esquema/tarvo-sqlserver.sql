-- Tarvo database schema 1.4.0.000 for SQL Server.
-- Generated from the table definitions of the program (data/DefinicaoEsquema.cpp);
-- do not edit by hand. Run it on an empty database; then create the administrator
-- account (table Usuario, TipoUsuario 3) with the program.

CREATE TABLE [Bacia] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [Codigo] int,
  [Nome] nvarchar(50),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Bacia] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [SubBacia] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [BaciaCodigo] int,
  [Codigo] int,
  [Nome] nvarchar(50),
  [Jurisdicao] tinyint,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_SubBacia] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Rio] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [BaciaCodigo] int,
  [SubBaciaCodigo] int,
  [Codigo] int,
  [Nome] nvarchar(50),
  [Jurisdicao] tinyint,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Rio] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Estado] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [Codigo] int,
  [CodigoIBGE] int,
  [Sigla] nvarchar(2),
  [Nome] nvarchar(50),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Estado] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Municipio] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstadoCodigo] int,
  [Codigo] int,
  [CodigoIBGE] int,
  [Nome] nvarchar(50),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Municipio] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Entidade] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [Codigo] int,
  [Sigla] nvarchar(15),
  [Nome] nvarchar(100),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Entidade] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Estacao] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [BaciaCodigo] int,
  [SubBaciaCodigo] int,
  [RioCodigo] int,
  [EstadoCodigo] int,
  [MunicipioCodigo] int,
  [ResponsavelCodigo] int,
  [ResponsavelUnidade] smallint,
  [ResponsavelJurisdicao] smallint,
  [OperadoraCodigo] int,
  [OperadoraUnidade] smallint,
  [OperadoraSubUnidade] smallint,
  [TipoEstacao] tinyint,
  [Codigo] int,
  [Nome] nvarchar(50),
  [CodigoAdicional] nvarchar(15),
  [Latitude] float,
  [Longitude] float,
  [Altitude] float,
  [AreaDrenagem] float,
  [TipoEstacaoEscala] tinyint,
  [TipoEstacaoRegistradorNivel] tinyint,
  [TipoEstacaoDescLiquida] tinyint,
  [TipoEstacaoSedimentos] tinyint,
  [TipoEstacaoQualAgua] tinyint,
  [TipoEstacaoPluviometro] tinyint,
  [TipoEstacaoRegistradorChuva] tinyint,
  [TipoEstacaoTanqueEvapo] tinyint,
  [TipoEstacaoClimatologica] tinyint,
  [TipoEstacaoPiezometria] tinyint,
  [TipoEstacaoTelemetrica] tinyint,
  [PeriodoEscalaInicio] datetime,
  [PeriodoEscalaFim] datetime,
  [PeriodoRegistradorNivelInicio] datetime,
  [PeriodoRegistradorNivelFim] datetime,
  [PeriodoDescLiquidaInicio] datetime,
  [PeriodoDescLiquidaFim] datetime,
  [PeriodoSedimentosInicio] datetime,
  [PeriodoSedimentosFim] datetime,
  [PeriodoQualAguaInicio] datetime,
  [PeriodoQualAguaFim] datetime,
  [PeriodoPluviometroInicio] datetime,
  [PeriodoPluviometroFim] datetime,
  [PeriodoRegistradorChuvaInicio] datetime,
  [PeriodoRegistradorChuvaFim] datetime,
  [PeriodoTanqueEvapoInicio] datetime,
  [PeriodoTanqueEvapoFim] datetime,
  [PeriodoClimatologicaInicio] datetime,
  [PeriodoClimatologicaFim] datetime,
  [PeriodoPiezometriaInicio] datetime,
  [PeriodoPiezometriaFim] datetime,
  [PeriodoTelemetricaInicio] datetime,
  [PeriodoTelemetricaFim] datetime,
  [TipoRedeBasica] tinyint,
  [TipoRedeEnergetica] tinyint,
  [TipoRedeNavegacao] tinyint,
  [TipoRedeCursoDagua] tinyint,
  [TipoRedeEstrategica] tinyint,
  [TipoRedeCaptacao] tinyint,
  [TipoRedeSedimentos] tinyint,
  [TipoRedeQualAgua] tinyint,
  [TipoRedeClasseVazao] tinyint,
  [UltimaAtualizacao] datetime,
  [Operando] tinyint,
  [Descricao] nvarchar(max),
  [Historico] nvarchar(max),
  [NumImagens] int,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Estacao] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [PlanTrab] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [Ano] int,
  [ResponsavelCodigo] int,
  [ResponsavelSigla] nvarchar(15),
  [ResponsavelUnidade] smallint,
  [ResponsavelUnidadeSigla] nvarchar(50),
  [OperadoraCodigo] int,
  [OperadoraSigla] nvarchar(15),
  [OperadoraUnidade] smallint,
  [OperadoraUnidadeSigla] nvarchar(50),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_PlanTrab] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [PlanTrabPonto] (
  [RegistroID] float,
  [Removido] tinyint,
  [Roteiro] smallint,
  [CodigoFLU] int,
  [CodigoPLU] int,
  [ColetaFLU] nvarchar(12),
  [ColetaPLU] nvarchar(12),
  [NumVisitas] smallint,
  [NumNivelamentos] smallint,
  [NumMedLiquidas] smallint,
  [NumMedSolidas] smallint,
  [NumMedQualAgua] smallint,
  [NumLevantSecaoMedicao] smallint,
  [NumLevantSecaoEscala] smallint,
  [MedExtrasMenorQue] real,
  [MedExtrasMaiorQue] real,
  [MesVisita01] tinyint,
  [MesVisita02] tinyint,
  [MesVisita03] tinyint,
  [MesVisita04] tinyint,
  [MesVisita05] tinyint,
  [MesVisita06] tinyint,
  [MesVisita07] tinyint,
  [MesVisita08] tinyint,
  [MesVisita09] tinyint,
  [MesVisita10] tinyint,
  [MesVisita11] tinyint,
  [MesVisita12] tinyint,
  [Observacoes] nvarchar(255),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [Imagem] (
  [ImagemID] float NOT NULL,
  [RegistroID] float,
  [Removido] tinyint,
  [TipoRegistro] tinyint,
  [Nome] nvarchar(100),
  [TipoImagem] tinyint,
  [Bits] varbinary(max),
  CONSTRAINT [PK_Imagem] PRIMARY KEY ([ImagemID])
);
GO

CREATE TABLE [fichaimagem] (
  [RegistroID] float,
  [Removido] tinyint,
  [fichadescritivacodigo] float,
  [tipoimagemcodigo] nvarchar(1),
  [nomeresponsavel] nvarchar(100),
  [data] datetime,
  [imagem] varbinary(max),
  [descricao] nvarchar(200),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  [Tipoimagem] tinyint
);
GO

CREATE TABLE [Usuario] (
  [UsuarioID] float NOT NULL,
  [TipoUsuario] tinyint,
  [Nome] nvarchar(100),
  [Empresa] nvarchar(100),
  [Departamento] nvarchar(100),
  [Telefone] nvarchar(100),
  [Email] nvarchar(100),
  [Conta] nvarchar(64),
  [Senha] nvarchar(64),
  CONSTRAINT [PK_Usuario] PRIMARY KEY ([UsuarioID])
);
GO

CREATE TABLE [Cotas] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [Hora] datetime,
  [MediaDiaria] tinyint,
  [TipoMedicaoCotas] tinyint,
  [Maxima] real,
  [Minima] real,
  [Media] real,
  [DiaMaxima] tinyint,
  [DiaMinima] tinyint,
  [MaximaStatus] tinyint,
  [MinimaStatus] tinyint,
  [MediaStatus] tinyint,
  [MediaAnual] real,
  [MediaAnualStatus] tinyint,
  [Cota01] real,
  [Cota02] real,
  [Cota03] real,
  [Cota04] real,
  [Cota05] real,
  [Cota06] real,
  [Cota07] real,
  [Cota08] real,
  [Cota09] real,
  [Cota10] real,
  [Cota11] real,
  [Cota12] real,
  [Cota13] real,
  [Cota14] real,
  [Cota15] real,
  [Cota16] real,
  [Cota17] real,
  [Cota18] real,
  [Cota19] real,
  [Cota20] real,
  [Cota21] real,
  [Cota22] real,
  [Cota23] real,
  [Cota24] real,
  [Cota25] real,
  [Cota26] real,
  [Cota27] real,
  [Cota28] real,
  [Cota29] real,
  [Cota30] real,
  [Cota31] real,
  [Cota01Status] tinyint,
  [Cota02Status] tinyint,
  [Cota03Status] tinyint,
  [Cota04Status] tinyint,
  [Cota05Status] tinyint,
  [Cota06Status] tinyint,
  [Cota07Status] tinyint,
  [Cota08Status] tinyint,
  [Cota09Status] tinyint,
  [Cota10Status] tinyint,
  [Cota11Status] tinyint,
  [Cota12Status] tinyint,
  [Cota13Status] tinyint,
  [Cota14Status] tinyint,
  [Cota15Status] tinyint,
  [Cota16Status] tinyint,
  [Cota17Status] tinyint,
  [Cota18Status] tinyint,
  [Cota19Status] tinyint,
  [Cota20Status] tinyint,
  [Cota21Status] tinyint,
  [Cota22Status] tinyint,
  [Cota23Status] tinyint,
  [Cota24Status] tinyint,
  [Cota25Status] tinyint,
  [Cota26Status] tinyint,
  [Cota27Status] tinyint,
  [Cota28Status] tinyint,
  [Cota29Status] tinyint,
  [Cota30Status] tinyint,
  [Cota31Status] tinyint,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Cotas] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Vazoes] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [Hora] datetime,
  [MediaDiaria] tinyint,
  [MetodoObtencaoVazoes] tinyint,
  [Maxima] real,
  [Minima] real,
  [Media] real,
  [DiaMaxima] tinyint,
  [DiaMinima] tinyint,
  [MaximaStatus] tinyint,
  [MinimaStatus] tinyint,
  [MediaStatus] tinyint,
  [MediaAnual] real,
  [MediaAnualStatus] tinyint,
  [Vazao01] real,
  [Vazao02] real,
  [Vazao03] real,
  [Vazao04] real,
  [Vazao05] real,
  [Vazao06] real,
  [Vazao07] real,
  [Vazao08] real,
  [Vazao09] real,
  [Vazao10] real,
  [Vazao11] real,
  [Vazao12] real,
  [Vazao13] real,
  [Vazao14] real,
  [Vazao15] real,
  [Vazao16] real,
  [Vazao17] real,
  [Vazao18] real,
  [Vazao19] real,
  [Vazao20] real,
  [Vazao21] real,
  [Vazao22] real,
  [Vazao23] real,
  [Vazao24] real,
  [Vazao25] real,
  [Vazao26] real,
  [Vazao27] real,
  [Vazao28] real,
  [Vazao29] real,
  [Vazao30] real,
  [Vazao31] real,
  [Vazao01Status] tinyint,
  [Vazao02Status] tinyint,
  [Vazao03Status] tinyint,
  [Vazao04Status] tinyint,
  [Vazao05Status] tinyint,
  [Vazao06Status] tinyint,
  [Vazao07Status] tinyint,
  [Vazao08Status] tinyint,
  [Vazao09Status] tinyint,
  [Vazao10Status] tinyint,
  [Vazao11Status] tinyint,
  [Vazao12Status] tinyint,
  [Vazao13Status] tinyint,
  [Vazao14Status] tinyint,
  [Vazao15Status] tinyint,
  [Vazao16Status] tinyint,
  [Vazao17Status] tinyint,
  [Vazao18Status] tinyint,
  [Vazao19Status] tinyint,
  [Vazao20Status] tinyint,
  [Vazao21Status] tinyint,
  [Vazao22Status] tinyint,
  [Vazao23Status] tinyint,
  [Vazao24Status] tinyint,
  [Vazao25Status] tinyint,
  [Vazao26Status] tinyint,
  [Vazao27Status] tinyint,
  [Vazao28Status] tinyint,
  [Vazao29Status] tinyint,
  [Vazao30Status] tinyint,
  [Vazao31Status] tinyint,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Vazoes] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Chuvas] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [TipoMedicaoChuvas] tinyint,
  [Maxima] real,
  [Total] real,
  [DiaMaxima] tinyint,
  [NumDiasDeChuva] tinyint,
  [MaximaStatus] tinyint,
  [TotalStatus] tinyint,
  [NumDiasDeChuvaStatus] tinyint,
  [TotalAnual] real,
  [TotalAnualStatus] tinyint,
  [Chuva01] real,
  [Chuva02] real,
  [Chuva03] real,
  [Chuva04] real,
  [Chuva05] real,
  [Chuva06] real,
  [Chuva07] real,
  [Chuva08] real,
  [Chuva09] real,
  [Chuva10] real,
  [Chuva11] real,
  [Chuva12] real,
  [Chuva13] real,
  [Chuva14] real,
  [Chuva15] real,
  [Chuva16] real,
  [Chuva17] real,
  [Chuva18] real,
  [Chuva19] real,
  [Chuva20] real,
  [Chuva21] real,
  [Chuva22] real,
  [Chuva23] real,
  [Chuva24] real,
  [Chuva25] real,
  [Chuva26] real,
  [Chuva27] real,
  [Chuva28] real,
  [Chuva29] real,
  [Chuva30] real,
  [Chuva31] real,
  [Chuva01Status] tinyint,
  [Chuva02Status] tinyint,
  [Chuva03Status] tinyint,
  [Chuva04Status] tinyint,
  [Chuva05Status] tinyint,
  [Chuva06Status] tinyint,
  [Chuva07Status] tinyint,
  [Chuva08Status] tinyint,
  [Chuva09Status] tinyint,
  [Chuva10Status] tinyint,
  [Chuva11Status] tinyint,
  [Chuva12Status] tinyint,
  [Chuva13Status] tinyint,
  [Chuva14Status] tinyint,
  [Chuva15Status] tinyint,
  [Chuva16Status] tinyint,
  [Chuva17Status] tinyint,
  [Chuva18Status] tinyint,
  [Chuva19Status] tinyint,
  [Chuva20Status] tinyint,
  [Chuva21Status] tinyint,
  [Chuva22Status] tinyint,
  [Chuva23Status] tinyint,
  [Chuva24Status] tinyint,
  [Chuva25Status] tinyint,
  [Chuva26Status] tinyint,
  [Chuva27Status] tinyint,
  [Chuva28Status] tinyint,
  [Chuva29Status] tinyint,
  [Chuva30Status] tinyint,
  [Chuva31Status] tinyint,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Chuvas] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Clima] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [Hora] datetime,
  [ParametroClima] tinyint,
  [Maxima] real,
  [Minima] real,
  [Media] real,
  [Total] real,
  [DiaMaxima] tinyint,
  [DiaMinima] tinyint,
  [NumDiasDeChuva] tinyint,
  [MaximaStatus] tinyint,
  [MinimaStatus] tinyint,
  [MediaStatus] tinyint,
  [TotalStatus] tinyint,
  [NumDiasDeChuvaStatus] tinyint,
  [Clima01] real,
  [Clima02] real,
  [Clima03] real,
  [Clima04] real,
  [Clima05] real,
  [Clima06] real,
  [Clima07] real,
  [Clima08] real,
  [Clima09] real,
  [Clima10] real,
  [Clima11] real,
  [Clima12] real,
  [Clima13] real,
  [Clima14] real,
  [Clima15] real,
  [Clima16] real,
  [Clima17] real,
  [Clima18] real,
  [Clima19] real,
  [Clima20] real,
  [Clima21] real,
  [Clima22] real,
  [Clima23] real,
  [Clima24] real,
  [Clima25] real,
  [Clima26] real,
  [Clima27] real,
  [Clima28] real,
  [Clima29] real,
  [Clima30] real,
  [Clima31] real,
  [Clima01Status] tinyint,
  [Clima02Status] tinyint,
  [Clima03Status] tinyint,
  [Clima04Status] tinyint,
  [Clima05Status] tinyint,
  [Clima06Status] tinyint,
  [Clima07Status] tinyint,
  [Clima08Status] tinyint,
  [Clima09Status] tinyint,
  [Clima10Status] tinyint,
  [Clima11Status] tinyint,
  [Clima12Status] tinyint,
  [Clima13Status] tinyint,
  [Clima14Status] tinyint,
  [Clima15Status] tinyint,
  [Clima16Status] tinyint,
  [Clima17Status] tinyint,
  [Clima18Status] tinyint,
  [Clima19Status] tinyint,
  [Clima20Status] tinyint,
  [Clima21Status] tinyint,
  [Clima22Status] tinyint,
  [Clima23Status] tinyint,
  [Clima24Status] tinyint,
  [Clima25Status] tinyint,
  [Clima26Status] tinyint,
  [Clima27Status] tinyint,
  [Clima28Status] tinyint,
  [Clima29Status] tinyint,
  [Clima30Status] tinyint,
  [Clima31Status] tinyint,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Clima] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Cotas24] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [TipoMedicaoCotas] tinyint,
  [Maxima] real,
  [Minima] real,
  [Media] real,
  [HoraMaxima] tinyint,
  [HoraMinima] tinyint,
  [MaximaStatus] tinyint,
  [MinimaStatus] tinyint,
  [MediaStatus] tinyint,
  [Cota00] real,
  [Cota01] real,
  [Cota02] real,
  [Cota03] real,
  [Cota04] real,
  [Cota05] real,
  [Cota06] real,
  [Cota07] real,
  [Cota08] real,
  [Cota09] real,
  [Cota10] real,
  [Cota11] real,
  [Cota12] real,
  [Cota13] real,
  [Cota14] real,
  [Cota15] real,
  [Cota16] real,
  [Cota17] real,
  [Cota18] real,
  [Cota19] real,
  [Cota20] real,
  [Cota21] real,
  [Cota22] real,
  [Cota23] real,
  [Cota00Status] tinyint,
  [Cota01Status] tinyint,
  [Cota02Status] tinyint,
  [Cota03Status] tinyint,
  [Cota04Status] tinyint,
  [Cota05Status] tinyint,
  [Cota06Status] tinyint,
  [Cota07Status] tinyint,
  [Cota08Status] tinyint,
  [Cota09Status] tinyint,
  [Cota10Status] tinyint,
  [Cota11Status] tinyint,
  [Cota12Status] tinyint,
  [Cota13Status] tinyint,
  [Cota14Status] tinyint,
  [Cota15Status] tinyint,
  [Cota16Status] tinyint,
  [Cota17Status] tinyint,
  [Cota18Status] tinyint,
  [Cota19Status] tinyint,
  [Cota20Status] tinyint,
  [Cota21Status] tinyint,
  [Cota22Status] tinyint,
  [Cota23Status] tinyint,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Cotas24] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Vazoes24] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [Hora] datetime,
  [MediaDiaria] tinyint,
  [MetodoObtencaoVazoes] tinyint,
  [Maxima] real,
  [Minima] real,
  [Media] real,
  [HoraMaxima] tinyint,
  [HoraMinima] int,
  [DiaMinima] tinyint,
  [MaximaStatus] tinyint,
  [MinimaStatus] tinyint,
  [MediaStatus] tinyint,
  [MediaAnual] real,
  [MediaAnualStatus] tinyint,
  [Vazao01] real,
  [Vazao02] real,
  [Vazao03] real,
  [Vazao04] real,
  [Vazao05] real,
  [Vazao06] real,
  [Vazao07] real,
  [Vazao08] real,
  [Vazao09] real,
  [Vazao10] real,
  [Vazao11] real,
  [Vazao12] real,
  [Vazao13] real,
  [Vazao14] real,
  [Vazao15] real,
  [Vazao16] real,
  [Vazao17] real,
  [Vazao18] real,
  [Vazao19] real,
  [Vazao20] real,
  [Vazao21] real,
  [Vazao22] real,
  [Vazao23] real,
  [Vazao24] real,
  [Vazao01Status] tinyint,
  [Vazao02Status] tinyint,
  [Vazao03Status] tinyint,
  [Vazao04Status] tinyint,
  [Vazao05Status] tinyint,
  [Vazao06Status] tinyint,
  [Vazao07Status] tinyint,
  [Vazao08Status] tinyint,
  [Vazao09Status] tinyint,
  [Vazao10Status] tinyint,
  [Vazao11Status] tinyint,
  [Vazao12Status] tinyint,
  [Vazao13Status] tinyint,
  [Vazao14Status] tinyint,
  [Vazao15Status] tinyint,
  [Vazao16Status] tinyint,
  [Vazao17Status] tinyint,
  [Vazao18Status] tinyint,
  [Vazao19Status] tinyint,
  [Vazao20Status] tinyint,
  [Vazao21Status] tinyint,
  [Vazao22Status] tinyint,
  [Vazao23Status] tinyint,
  [Vazao24Status] tinyint,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Vazoes24] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Chuvas24] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [TipoMedicaoChuvas] tinyint,
  [Maxima] real,
  [Total] real,
  [HoraMaxima] tinyint,
  [MaximaStatus] tinyint,
  [TotalStatus] tinyint,
  [Chuva00] real,
  [Chuva01] real,
  [Chuva02] real,
  [Chuva03] real,
  [Chuva04] real,
  [Chuva05] real,
  [Chuva06] real,
  [Chuva07] real,
  [Chuva08] real,
  [Chuva09] real,
  [Chuva10] real,
  [Chuva11] real,
  [Chuva12] real,
  [Chuva13] real,
  [Chuva14] real,
  [Chuva15] real,
  [Chuva16] real,
  [Chuva17] real,
  [Chuva18] real,
  [Chuva19] real,
  [Chuva20] real,
  [Chuva21] real,
  [Chuva22] real,
  [Chuva23] real,
  [Chuva00Status] tinyint,
  [Chuva01Status] tinyint,
  [Chuva02Status] tinyint,
  [Chuva03Status] tinyint,
  [Chuva04Status] tinyint,
  [Chuva05Status] tinyint,
  [Chuva06Status] tinyint,
  [Chuva07Status] tinyint,
  [Chuva08Status] tinyint,
  [Chuva09Status] tinyint,
  [Chuva10Status] tinyint,
  [Chuva11Status] tinyint,
  [Chuva12Status] tinyint,
  [Chuva13Status] tinyint,
  [Chuva14Status] tinyint,
  [Chuva15Status] tinyint,
  [Chuva16Status] tinyint,
  [Chuva17Status] tinyint,
  [Chuva18Status] tinyint,
  [Chuva19Status] tinyint,
  [Chuva20Status] tinyint,
  [Chuva21Status] tinyint,
  [Chuva22Status] tinyint,
  [Chuva23Status] tinyint,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Chuvas24] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Chuvas2] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [Hora1] datetime,
  [Hora2] datetime,
  [TipoMedicaoChuvas] tinyint,
  [Maxima] real,
  [Total] real,
  [DiaMaxima] tinyint,
  [NumDiasDeChuva] tinyint,
  [MaximaStatus] tinyint,
  [TotalStatus] tinyint,
  [NumDiasDeChuvaStatus] tinyint,
  [TotalAnual] real,
  [TotalAnualStatus] tinyint,
  [Chuva01_1] real,
  [Chuva02_1] real,
  [Chuva03_1] real,
  [Chuva04_1] real,
  [Chuva05_1] real,
  [Chuva06_1] real,
  [Chuva07_1] real,
  [Chuva08_1] real,
  [Chuva09_1] real,
  [Chuva10_1] real,
  [Chuva11_1] real,
  [Chuva12_1] real,
  [Chuva13_1] real,
  [Chuva14_1] real,
  [Chuva15_1] real,
  [Chuva16_1] real,
  [Chuva17_1] real,
  [Chuva18_1] real,
  [Chuva19_1] real,
  [Chuva20_1] real,
  [Chuva21_1] real,
  [Chuva22_1] real,
  [Chuva23_1] real,
  [Chuva24_1] real,
  [Chuva25_1] real,
  [Chuva26_1] real,
  [Chuva27_1] real,
  [Chuva28_1] real,
  [Chuva29_1] real,
  [Chuva30_1] real,
  [Chuva31_1] real,
  [Chuva01Status_1] tinyint,
  [Chuva02Status_1] tinyint,
  [Chuva03Status_1] tinyint,
  [Chuva04Status_1] tinyint,
  [Chuva05Status_1] tinyint,
  [Chuva06Status_1] tinyint,
  [Chuva07Status_1] tinyint,
  [Chuva08Status_1] tinyint,
  [Chuva09Status_1] tinyint,
  [Chuva10Status_1] tinyint,
  [Chuva11Status_1] tinyint,
  [Chuva12Status_1] tinyint,
  [Chuva13Status_1] tinyint,
  [Chuva14Status_1] tinyint,
  [Chuva15Status_1] tinyint,
  [Chuva16Status_1] tinyint,
  [Chuva17Status_1] tinyint,
  [Chuva18Status_1] tinyint,
  [Chuva19Status_1] tinyint,
  [Chuva20Status_1] tinyint,
  [Chuva21Status_1] tinyint,
  [Chuva22Status_1] tinyint,
  [Chuva23Status_1] tinyint,
  [Chuva24Status_1] tinyint,
  [Chuva25Status_1] tinyint,
  [Chuva26Status_1] tinyint,
  [Chuva27Status_1] tinyint,
  [Chuva28Status_1] tinyint,
  [Chuva29Status_1] tinyint,
  [Chuva30Status_1] tinyint,
  [Chuva31Status_1] tinyint,
  [Chuva01_2] real,
  [Chuva02_2] real,
  [Chuva03_2] real,
  [Chuva04_2] real,
  [Chuva05_2] real,
  [Chuva06_2] real,
  [Chuva07_2] real,
  [Chuva08_2] real,
  [Chuva09_2] real,
  [Chuva10_2] real,
  [Chuva11_2] real,
  [Chuva12_2] real,
  [Chuva13_2] real,
  [Chuva14_2] real,
  [Chuva15_2] real,
  [Chuva16_2] real,
  [Chuva17_2] real,
  [Chuva18_2] real,
  [Chuva19_2] real,
  [Chuva20_2] real,
  [Chuva21_2] real,
  [Chuva22_2] real,
  [Chuva23_2] real,
  [Chuva24_2] real,
  [Chuva25_2] real,
  [Chuva26_2] real,
  [Chuva27_2] real,
  [Chuva28_2] real,
  [Chuva29_2] real,
  [Chuva30_2] real,
  [Chuva31_2] real,
  [Chuva01Status_2] tinyint,
  [Chuva02Status_2] tinyint,
  [Chuva03Status_2] tinyint,
  [Chuva04Status_2] tinyint,
  [Chuva05Status_2] tinyint,
  [Chuva06Status_2] tinyint,
  [Chuva07Status_2] tinyint,
  [Chuva08Status_2] tinyint,
  [Chuva09Status_2] tinyint,
  [Chuva10Status_2] tinyint,
  [Chuva11Status_2] tinyint,
  [Chuva12Status_2] tinyint,
  [Chuva13Status_2] tinyint,
  [Chuva14Status_2] tinyint,
  [Chuva15Status_2] tinyint,
  [Chuva16Status_2] tinyint,
  [Chuva17Status_2] tinyint,
  [Chuva18Status_2] tinyint,
  [Chuva19Status_2] tinyint,
  [Chuva20Status_2] tinyint,
  [Chuva21Status_2] tinyint,
  [Chuva22Status_2] tinyint,
  [Chuva23Status_2] tinyint,
  [Chuva24Status_2] tinyint,
  [Chuva25Status_2] tinyint,
  [Chuva26Status_2] tinyint,
  [Chuva27Status_2] tinyint,
  [Chuva28Status_2] tinyint,
  [Chuva29Status_2] tinyint,
  [Chuva30Status_2] tinyint,
  [Chuva31Status_2] tinyint,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Chuvas2] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [QualAgua] (
  [RegistroID] float,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [Hora] datetime,
  [NumMedicao] int,
  [PosHorizColeta] tinyint,
  [PosVertColeta] tinyint,
  [Choveu] tinyint,
  [Profundidade] real,
  [TempAr] real,
  [TempAmostra] real,
  [pH] real,
  [Cor] real,
  [Turbidez] real,
  [CondutividadeEletrica] real,
  [DurezaTotal] real,
  [Dureza] real,
  [DQO] real,
  [DBO] real,
  [OD] real,
  [SolTotais] real,
  [SolFixos] real,
  [SolVolateis] real,
  [SolSuspensaoTotais] real,
  [SolSuspensaoFixos] real,
  [SolSuspensaoVolateis] real,
  [SolDissolvidosTotais] real,
  [SolDissolvidosFixos] real,
  [SolDissolvidosVolateis] real,
  [SolSedimentaveis] real,
  [Detergentes] real,
  [AlcalinidadeCO3] real,
  [AlcalinidadeHCO3] real,
  [AlcalinidadeOH] real,
  [Cloretos] real,
  [Sulfatos] real,
  [Sulfetos] real,
  [Fluoretos] real,
  [FosfatoTotal] real,
  [Cianetos] real,
  [NitrogenioTotal] real,
  [AmoniaNaoIonizavel] real,
  [NitrogenioAmoniacal] real,
  [Nitratos] real,
  [Nitritos] real,
  [CompostosOrganoclorados] real,
  [CompostosOrganofosforados] real,
  [Aluminio] real,
  [Arsenio] real,
  [Cadmio] real,
  [Chumbo] real,
  [Cobre] real,
  [CromoTrivalente] real,
  [CromoHexavalente] real,
  [Manganes] real,
  [Mercurio] real,
  [Niquel] real,
  [Zinco] real,
  [IndiceFenois] real,
  [ColiformesTotais] real,
  [ColiformesFecais] real,
  [CloroResidual] real,
  [Bario] real,
  [Berilio] real,
  [Boro] real,
  [Cobalto] real,
  [Estanho] real,
  [Litio] real,
  [Prata] real,
  [Selenio] real,
  [UranioTotal] real,
  [Vanadio] real,
  [Benzeno] real,
  [BenzoAPireno] real,
  [n11Dicloroeteno] real,
  [n12Dicloroetano] real,
  [Pentaclorofenol] real,
  [Tetracloroeteno] real,
  [Tricloroeteno] real,
  [TetracloretoCarbono] real,
  [n246Triclorofenol] real,
  [Aldrin] real,
  [Clordano] real,
  [DDT] real,
  [Dieldrin] real,
  [Endrin] real,
  [Endossulfan] real,
  [EpoxidoHeptacloro] real,
  [Heptacloro] real,
  [Lindano] real,
  [Metoxicloro] real,
  [DodecacloroNonacloro] real,
  [BifenilasPolicloradas] real,
  [Toxafeno] real,
  [Demeton] real,
  [Gution] real,
  [Malation] real,
  [Paration] real,
  [Carbaril] real,
  [Acido24Diclorofenoxiacetico] real,
  [n245TP] real,
  [n245T] real,
  [BHC] real,
  [Ethion] real,
  [DySystonDisulfton] real,
  [Phosdrin] real,
  [DDEPP] real,
  [AzinfosEtil] real,
  [Diazinon] real,
  [EstreptococosFecais] real,
  [Salmonelas] real,
  [Colifagos] real,
  [BacteriasHeterotroficas] real,
  [Protozoarios] real,
  [Fungos] real,
  [Algas] real,
  [ContagemBacteriasPlaca] real,
  [Clorofila] real,
  [OleosGraxas] real,
  [AlcalinidadeTotal] real,
  [CarbonoOrganicoTotal] real,
  [Hidrocarbonetos] real,
  [OrtofosfatoTotal] real,
  [CromoTotal] real,
  [MetilParation] real,
  [NitrogenioOrganico] real,
  [SodioTotal] real,
  [MagnesioTotal] real,
  [SilicaDissolvida] real,
  [PotassioTotal] real,
  [CalcioTotal] real,
  [FerroTotal] real,
  [DescargaLiquida] real,
  [FosforoTotal] real,
  [BismutoTotal] real,
  [Acidez] real,
  [NitrogenioTotalKJELDAHL] real,
  [NitrogenioAlbuminoide] real,
  [Transparencia] real,
  [EnteroBacteriasPatogenicas] real,
  [ZooplanctonTotal] real,
  [Amoniaco] real,
  [IQA] real,
  [DataAlt] datetime,
  [DataIns] datetime,
  [RespAlt] smallint,
  [ColiformesTermotolerantes] real,
  [Escherichia] real,
  [Aluminiodissolvido] real,
  [Borodissolvido] real,
  [Cianetolivre] real,
  [Cobredissolvido] real,
  [CondutividadeEspecifica] real,
  [Densidadecianobacterias] real,
  [Durezamagnesio] real,
  [FerroDissolvido] real,
  [FitoplanctonQuantitativo] real,
  [ODsaturacao] real,
  [ParametroProfundidade] real
);
GO

CREATE TABLE [QualAguaStatus] (
  [RegistroID] float,
  [Removido] tinyint,
  [QualAgua001Status] tinyint,
  [QualAgua002Status] tinyint,
  [QualAgua003Status] tinyint,
  [QualAgua004Status] tinyint,
  [QualAgua005Status] tinyint,
  [QualAgua006Status] tinyint,
  [QualAgua007Status] tinyint,
  [QualAgua008Status] tinyint,
  [QualAgua009Status] tinyint,
  [QualAgua010Status] tinyint,
  [QualAgua011Status] tinyint,
  [QualAgua012Status] tinyint,
  [QualAgua013Status] tinyint,
  [QualAgua014Status] tinyint,
  [QualAgua015Status] tinyint,
  [QualAgua016Status] tinyint,
  [QualAgua017Status] tinyint,
  [QualAgua018Status] tinyint,
  [QualAgua019Status] tinyint,
  [QualAgua020Status] tinyint,
  [QualAgua021Status] tinyint,
  [QualAgua022Status] tinyint,
  [QualAgua023Status] tinyint,
  [QualAgua024Status] tinyint,
  [QualAgua025Status] tinyint,
  [QualAgua026Status] tinyint,
  [QualAgua027Status] tinyint,
  [QualAgua028Status] tinyint,
  [QualAgua029Status] tinyint,
  [QualAgua030Status] tinyint,
  [QualAgua031Status] tinyint,
  [QualAgua032Status] tinyint,
  [QualAgua033Status] tinyint,
  [QualAgua034Status] tinyint,
  [QualAgua035Status] tinyint,
  [QualAgua036Status] tinyint,
  [QualAgua037Status] tinyint,
  [QualAgua038Status] tinyint,
  [QualAgua039Status] tinyint,
  [QualAgua040Status] tinyint,
  [QualAgua041Status] tinyint,
  [QualAgua042Status] tinyint,
  [QualAgua043Status] tinyint,
  [QualAgua044Status] tinyint,
  [QualAgua045Status] tinyint,
  [QualAgua046Status] tinyint,
  [QualAgua047Status] tinyint,
  [QualAgua048Status] tinyint,
  [QualAgua049Status] tinyint,
  [QualAgua050Status] tinyint,
  [QualAgua051Status] tinyint,
  [QualAgua052Status] tinyint,
  [QualAgua053Status] tinyint,
  [QualAgua054Status] tinyint,
  [QualAgua055Status] tinyint,
  [QualAgua056Status] tinyint,
  [QualAgua057Status] tinyint,
  [QualAgua058Status] tinyint,
  [QualAgua059Status] tinyint,
  [QualAgua060Status] tinyint,
  [QualAgua061Status] tinyint,
  [QualAgua062Status] tinyint,
  [QualAgua063Status] tinyint,
  [QualAgua064Status] tinyint,
  [QualAgua065Status] tinyint,
  [QualAgua066Status] tinyint,
  [QualAgua067Status] tinyint,
  [QualAgua068Status] tinyint,
  [QualAgua069Status] tinyint,
  [QualAgua070Status] tinyint,
  [QualAgua071Status] tinyint,
  [QualAgua072Status] tinyint,
  [QualAgua073Status] tinyint,
  [QualAgua074Status] tinyint,
  [QualAgua075Status] tinyint,
  [QualAgua076Status] tinyint,
  [QualAgua077Status] tinyint,
  [QualAgua078Status] tinyint,
  [QualAgua079Status] tinyint,
  [QualAgua080Status] tinyint,
  [QualAgua081Status] tinyint,
  [QualAgua082Status] tinyint,
  [QualAgua083Status] tinyint,
  [QualAgua084Status] tinyint,
  [QualAgua085Status] tinyint,
  [QualAgua086Status] tinyint,
  [QualAgua087Status] tinyint,
  [QualAgua088Status] tinyint,
  [QualAgua089Status] tinyint,
  [QualAgua090Status] tinyint,
  [QualAgua091Status] tinyint,
  [QualAgua092Status] tinyint,
  [QualAgua093Status] tinyint,
  [QualAgua094Status] tinyint,
  [QualAgua095Status] tinyint,
  [QualAgua096Status] tinyint,
  [QualAgua097Status] tinyint,
  [QualAgua098Status] tinyint,
  [QualAgua099Status] tinyint,
  [QualAgua100Status] tinyint,
  [QualAgua101Status] tinyint,
  [QualAgua102Status] tinyint,
  [QualAgua103Status] tinyint,
  [QualAgua104Status] tinyint,
  [QualAgua105Status] tinyint,
  [QualAgua106Status] tinyint,
  [QualAgua107Status] tinyint,
  [QualAgua108Status] tinyint,
  [QualAgua109Status] tinyint,
  [QualAgua110Status] tinyint,
  [QualAgua111Status] tinyint,
  [QualAgua112Status] tinyint,
  [QualAgua113Status] tinyint,
  [QualAgua114Status] tinyint,
  [QualAgua115Status] tinyint,
  [QualAgua116Status] tinyint,
  [QualAgua117Status] tinyint,
  [QualAgua118Status] tinyint,
  [QualAgua119Status] tinyint,
  [QualAgua120Status] tinyint,
  [QualAgua121Status] tinyint,
  [QualAgua122Status] tinyint,
  [QualAgua123Status] tinyint,
  [QualAgua124Status] tinyint,
  [QualAgua125Status] tinyint,
  [QualAgua126Status] tinyint,
  [QualAgua127Status] tinyint,
  [QualAgua128Status] tinyint,
  [QualAgua129Status] tinyint,
  [QualAgua130Status] tinyint,
  [QualAgua131Status] tinyint,
  [QualAgua132Status] tinyint,
  [QualAgua133Status] tinyint,
  [QualAgua134Status] tinyint,
  [QualAgua135Status] tinyint,
  [QualAgua136Status] tinyint,
  [QualAgua137Status] tinyint,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  [QualAgua138Status] tinyint,
  [QualAgua139Status] tinyint,
  [QualAgua140Status] tinyint,
  [QualAgua141Status] tinyint,
  [QualAgua142Status] tinyint,
  [QualAgua143Status] tinyint,
  [QualAgua144Status] tinyint,
  [QualAgua145Status] tinyint,
  [QualAgua146Status] tinyint,
  [QualAgua147Status] tinyint
);
GO

CREATE TABLE [ResumoDescarga] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [Hora] datetime,
  [NumMedicao] int,
  [Cota] real,
  [Vazao] real,
  [AreaMolhada] real,
  [Largura] real,
  [VelMedia] real,
  [Profundidade] real,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  [Tecnico] nvarchar(255),
  [MedidorVazao] int,
  CONSTRAINT [PK_ResumoDescarga] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [Sedimentos] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [Hora] datetime,
  [NumMedicao] int,
  [DataLiq] datetime,
  [HoraLiq] datetime,
  [NumMedicaoLiq] int,
  [Cota] real,
  [Vazao] real,
  [AreaMolhada] real,
  [Largura] real,
  [VelMedia] real,
  [ConcentracaoMatSuspensao] float,
  [CotaDeMedicao] real,
  [TemperaturaDaAgua] real,
  [ConcentracaoDaAmostraExtra] float,
  [CondutividadeEletrica] float,
  [Observacoes] nvarchar(max),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Sedimentos] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [CurvaDescarga] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [PeriodoValidadeInicio] datetime,
  [PeriodoValidadeFim] datetime,
  [CotaMaxima] real,
  [CotaMinima] real,
  [TipoCurva] tinyint,
  [NumeroCurva] nvarchar(5),
  [TipoEquacao] tinyint,
  [CoefA] float,
  [CoefH0] float,
  [CoefN] float,
  [CoefA0] float,
  [CoefA1] float,
  [CoefA2] float,
  [CoefA3] float,
  [TabelaPassoCota] real,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_CurvaDescarga] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [CurvaDescargaTabelaVazao] (
  [RegistroID] float,
  [Removido] tinyint,
  [Vazao] real,
  [Cota] float,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [PerfilTransversal] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [Hora] datetime,
  [NumLevantamento] int,
  [TipoSecao] tinyint,
  [NumVerticais] int,
  [DistanciaPIPF] real,
  [EixoXDistMaxima] real,
  [EixoXDistMinima] real,
  [EixoYCotaMaxima] real,
  [EixoYCotaMinima] real,
  [ElmGeomPassoCota] real,
  [Observacoes] nvarchar(max),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_PerfilTransversal] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [PerfilTransversalVert] (
  [RegistroID] float,
  [Removido] tinyint,
  [Distancia] real,
  [Cota] real,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [Granulometria] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [HoraInicial] datetime,
  [HoraFinal] datetime,
  [Cota] real,
  [Largura] real,
  [TipoAmostra] tinyint,
  [TipoColeta] nvarchar(50),
  [TipoEquip] nvarchar(50),
  [ProfTotal] real,
  [OrdemColeta] int,
  [DistPTOInicial] real,
  [ChuvaUlt48] tinyint,
  [MatFundo15_9] real,
  [MatFundo8_0] real,
  [MatFundo4_0] real,
  [MatFundo2_0] real,
  [MatFundo1_0] real,
  [MatFundo0_5] real,
  [MatFundo0_25] real,
  [MatFundo0_125] real,
  [MatFundo0_0625] real,
  [MatFundoArgila] real,
  [MatFundoSilte] real,
  [MatFundoAreia] real,
  [MatFundoPedregulho] real,
  [MatFundo0_0_a_0_0156] real,
  [MatFundo0_0157_a_0_02] real,
  [MatFundo0_0201_a_0_0625] real,
  [MatFundo0_0626_a_0_1250] real,
  [MatFundo0_1251_a_0_25] real,
  [MatFundo0_2501_a_0_5] real,
  [MatFundo0_501_a_1_0] real,
  [MatFundo1_0001_a_2_0] real,
  [MatFundo2_0001_a_4_0] real,
  [MatFundo4_0001_a_8_0] real,
  [MatFundo8_0001_a_16_000] real,
  [MatFundoD10] real,
  [MatFundoD16] real,
  [MatFundoD35] real,
  [MatFundoD50] real,
  [MatFundoD65] real,
  [MatFundoD84] real,
  [MatFundoD90] real,
  [MatArrasteVazao] real,
  [MatArrasteLargRio] real,
  [MatArrasteLargEquip] real,
  [MatArrastePesoMat] real,
  [MatArrasteVelMedia] real,
  [MatArrasteTempAgua] real,
  [MatArrasteTempAr] real,
  [MatArrasteTempoColeta] real,
  [MatArrasteArraste] real,
  [MatArraste15_9] real,
  [MatArraste8_0] real,
  [MatArraste4_0] real,
  [MatArraste2_0] real,
  [MatArraste1_0] real,
  [MatArraste0_5] real,
  [MatArraste0_25] real,
  [MatArraste0_125] real,
  [MatArraste0_0625] real,
  [MatArrasteArgila] real,
  [MatArrasteSilte] real,
  [MatArrasteAreia] real,
  [MatArrastePedregulho] real,
  [MatArraste0_0_a_0_0156] real,
  [MatArraste0_0157_a_0_02] real,
  [MatArraste0_0201_a_0_0625] real,
  [MatArraste0_0626_a_0_1250] real,
  [MatArraste0_1251_a_0_25] real,
  [MatArraste0_2501_a_0_5] real,
  [MatArraste0_501_a_1_0] real,
  [MatArraste1_0001_a_2_0] real,
  [MatArraste2_0001_a_4_0] real,
  [MatArraste4_0001_a_8_0] real,
  [MatArraste8_0001_a_16_000] real,
  [MatArrasteD10] real,
  [MatArrasteD16] real,
  [MatArrasteD35] real,
  [MatArrasteD50] real,
  [MatArrasteD65] real,
  [MatArrasteD84] real,
  [MatArrasteD90] real,
  [MatSusp15_9] real,
  [MatSusp8_0] real,
  [MatSusp4_0] real,
  [MatSusp2_0] real,
  [MatSusp1_0] real,
  [MatSusp0_5] real,
  [MatSusp0_25] real,
  [MatSusp0_125] real,
  [MatSusp0_0625] real,
  [MatSuspArgila] real,
  [MatSuspSilte] real,
  [MatSuspAreia] real,
  [MatSuspPedregulho] real,
  [MatSusp0_0_a_0_0156] real,
  [MatSusp0_0157_a_0_02] real,
  [MatSusp0_0201_a_0_0625] real,
  [MatSusp0_0626_a_0_1250] real,
  [MatSusp0_1251_a_0_25] real,
  [MatSusp0_2501_a_0_5] real,
  [MatSusp0_501_a_1_0] real,
  [MatSusp1_0001_a_2_0] real,
  [MatSusp2_0001_a_4_0] real,
  [MatSusp4_0001_a_8_0] real,
  [MatSusp8_0001_a_16_000] real,
  [MatSuspD10] real,
  [MatSuspD16] real,
  [MatSuspD35] real,
  [MatSuspD50] real,
  [MatSuspD65] real,
  [MatSuspD84] real,
  [MatSuspD90] real,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_Granulometria] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [MedDescADCP] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [SecaoMedicao] int,
  [SecaoRegua] int,
  [NumMedicoes] int,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_MedDescADCP] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [MedDescADCPMedicao] (
  [RegistroID] float,
  [Removido] tinyint,
  [Num] int,
  [HoraInicio] datetime,
  [HoraFim] datetime,
  [ArqDados] nvarchar(255),
  [ArqConf] nvarchar(255),
  [EnsembleInicio] real,
  [EnsembleFim] real,
  [MargensInicio] real,
  [MargensFim] real,
  [Nivel1] real,
  [Nivel2] real,
  [QT] real,
  [AQ] real,
  [QM] real,
  [Q] real,
  [Qmedia] real,
  [Area] real,
  [Larg] real,
  [Prof] real,
  [VelMedia] real,
  [M] real,
  [DesvPad] real,
  [CV] real,
  [Obs] nvarchar(max),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [MedDescMolinete] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [HoraInicial] datetime,
  [HoraFinal] datetime,
  [SM] int,
  [CotaInicial] real,
  [CotaFinal] real,
  [Delta] real,
  [Lastro] real,
  [MargemInicial] tinyint,
  [TipoMedicao] tinyint,
  [Equipe] nvarchar(255),
  [NumVerticais] int,
  [PrimDist] real,
  [Variacao] real,
  [TempoConst] real,
  [PINA] real,
  [NAPF] real,
  [MetodoCalc] tinyint,
  [LimiteInf] real,
  [LimiteSup] real,
  [a1] real,
  [b1] real,
  [a2] real,
  [b2] real,
  [a3] real,
  [b3] real,
  [InfoMolinete] nvarchar(255),
  [RotToque] real,
  [Aferido] nvarchar(255),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_MedDescMolinete] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [MedDescMolineteVert] (
  [RegistroID] float,
  [Removido] tinyint,
  [Num] int,
  [DistAc] real,
  [LeitHodFundo] real,
  [Arrasto] real,
  [ProfReal] real,
  [NumPontos] int,
  [Toque1] real,
  [Tempo1] real,
  [Toque2] real,
  [Tempo2] real,
  [Toque3] real,
  [Tempo3] real,
  [Toque4] real,
  [Tempo4] real,
  [Toque5] real,
  [Tempo5] real,
  [Toque6] real,
  [Tempo6] real,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [MetodoObtencao] (
  [RegistroID] float,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [Codigo] int,
  [Nome] nvarchar(100),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [modeloequipamento] (
  [RegistroID] float,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [Codigo] int,
  [Nome] nvarchar(100),
  [MarcaCodigo] int,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [tipomonitoramento] (
  [RegistroID] float,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [Codigo] int,
  [Nome] nvarchar(100),
  [Sigla] nvarchar(20),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [TipoFormaTransmissao] (
  [RegistroID] float,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [Codigo] int,
  [Nome] nvarchar(100),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [TipoMarca] (
  [RegistroID] float,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [Codigo] int,
  [Nome] nvarchar(100),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [TipoEquipamento] (
  [RegistroID] float,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [Codigo] int,
  [Nome] nvarchar(100),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [Observador] (
  [RegistroID] float,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [CodigoCPF] float,
  [Nome] nvarchar(100),
  [dtnascimento] datetime,
  [apelido] nvarchar(100),
  [leiturista] nvarchar(100),
  [leituristaObservador] nvarchar(1),
  [InicioLeitura] datetime,
  [FimLeitura] datetime,
  [cep] nvarchar(8),
  [endereco] nvarchar(200),
  [bairro] nvarchar(100),
  [estadocodigo] int,
  [municipiocodigo] int,
  [distanciaestacao] float,
  [telcelular] nvarchar(11),
  [telresidencial] nvarchar(11),
  [telcomercial] nvarchar(11),
  [Latitude] float,
  [Longitude] float,
  [Altitude] float,
  [instrucaoCodigo] tinyint,
  [MetodoPlanimetricoCodigo] tinyint,
  [MetodoAltimetricoCodigo] tinyint,
  [Observacao] nvarchar(300),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [fichadescritiva] (
  [RegistroID] float,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [dataficha] datetime,
  [estacaocodigo] int,
  [novaestacao] nvarchar(1),
  [estacaonome] nvarchar(100),
  [roteiro] tinyint,
  [tipoestacao] nvarchar(1),
  [codigoadicional] nvarchar(20),
  [cursodaguacodigo] int,
  [baciaCodigo] int,
  [subbaciaCodigo] int,
  [estadoCodigo] int,
  [municipioCodigo] int,
  [responsavelCodigo] int,
  [operadoraCodigo] int,
  [nomerio] nvarchar(150),
  [estacaoareadrenagem] int,
  [latitude] float,
  [longitude] float,
  [altitude] int,
  [MetodoPlanimetricoCodigo] tinyint,
  [MetodoAltimetricoCodigo] tinyint,
  [localizacao] nvarchar(max),
  [acessabilidade] nvarchar(max),
  [infraestrutura] nvarchar(max),
  [potomografia] nvarchar(max),
  [observadorCodigo] float,
  [secaoregua] nvarchar(1),
  [nlance] int,
  [lanceinstalado] nvarchar(100),
  [margem] nvarchar(1),
  [amplitute] int,
  [descricaolance] nvarchar(max),
  [transbordamentomargemdireita] int,
  [transbordamentomargemesquerda] int,
  [referencianivel] nvarchar(1),
  [secaomedicaostatus] nvarchar(1),
  [secaocontrolestatus] nvarchar(1),
  [hidraulicoBControleCodigo] int,
  [hidraulicoBDistanciaRegua] int,
  [hidraulicoBLocalizacaoCodigo] int,
  [hidraulicoBDescricao] nvarchar(max),
  [hidraulicoMControleCodigo] int,
  [hidraulicoMDistanciaRegua] int,
  [hidraulicoMLocalizacaoCodigo] int,
  [hidraulicoMDescricao] nvarchar(max),
  [hidraulicoAControleCodigo] int,
  [hidraulicoADistanciaRegua] int,
  [hidraulicoALocalizacaoCodigo] int,
  [hidraulicoADescricao] nvarchar(max),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [fichamonitoramento] (
  [RegistroID] float,
  [Removido] tinyint,
  [fichadescritivacodigo] float,
  [responsavelCodigo] int,
  [dataativacao] datetime,
  [datadesativacao] datetime,
  [tipomonitoramentoCodigo] int,
  [metodoobtencaoCodigo] int,
  [formatransmissaoCodigo] int,
  [latitude] float,
  [longitude] float,
  [altitude] int,
  [MetodoPlanimetricoCodigo] int,
  [MetodoAltimetricoCodigo] int,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [fichaequipamento] (
  [RegistroID] float,
  [Removido] tinyint,
  [fichadescritivacodigo] float,
  [FichaMonitoramentoCodigo] float,
  [tipoequipamentoCodigo] int,
  [TipoMarcaCodigo] int,
  [TipoModeloCodigo] int,
  [nserie] float,
  [npatrimonio] float,
  [dataativacao] datetime,
  [datadesativacao] datetime,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [fichareferencianivel] (
  [RegistroID] float,
  [Removido] tinyint,
  [fichadescritivacodigo] float,
  [rn] int,
  [cota] int,
  [estabilidade] nvarchar(1),
  [altitude] int,
  [MetodoAltimetricoCodigo] int,
  [descricao] nvarchar(200),
  [observacao] nvarchar(max),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [fichasecaomedicao] (
  [RegistroID] float,
  [Removido] tinyint,
  [fichadescritivacodigo] float,
  [distanciasecaoregua] int,
  [localizacaoCodigo] int,
  [tipotravessiapredominanteCodigo] int,
  [distanciaPIPF] int,
  [naturezaleitoCodigo] int,
  [processomedicaoCodigo] int,
  [regimeCodigo] int,
  [ConformacaoCodigo] int,
  [Fundo] int,
  [MargemDNaturezaCodigo] int,
  [MargemDVegetacaoCodigo] int,
  [MargemDInclinacaoCodigo] int,
  [MargemENaturezaCodigo] int,
  [MargemEVegetacaoCodigo] int,
  [MargemEInclinacaoCodigo] int,
  [Observacao] nvarchar(max),
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [Identificadores] (
  [RegistroID] float,
  [UsuarioID] float,
  [ImagemID] float
);
GO

CREATE TABLE [Versao] (
  [Versao] nvarchar(50),
  [Modificacoes] nvarchar(max)
);
GO

CREATE TABLE [MedDescSol] (
  [RegistroID] float NOT NULL,
  [Importado] tinyint,
  [Temporario] tinyint,
  [Removido] tinyint,
  [ImportadoRepetido] tinyint,
  [EstacaoCodigo] int,
  [NivelConsistencia] tinyint,
  [Data] datetime,
  [HoraInicial] datetime,
  [HoraFinal] datetime,
  [SM] int,
  [Cota] real,
  [ChuvaUlt48] tinyint,
  [NatAmostra] tinyint,
  [IdentificPTO] int,
  [InicioCol] tinyint,
  [TipoAmostra] tinyint,
  [DistBicoFundo] int,
  [TipoEquip] nvarchar(50),
  [DiamBocal] int,
  [MetodoCol] tinyint,
  [AnaliseLab] tinyint,
  [SolDissMedios] float,
  [Lab] nvarchar(50),
  [TempAgua] real,
  [TempAr] real,
  [CondEletrica] float,
  [ConcAmostraExtra] float,
  [DataLiq] datetime,
  [HoraLiq] datetime,
  [NumAmostras] int,
  [ConcMedia] float,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint,
  CONSTRAINT [PK_MedDescSol] PRIMARY KEY ([RegistroID])
);
GO

CREATE TABLE [MedDescSolAmostra] (
  [RegistroID] float,
  [Removido] tinyint,
  [Num] int,
  [Duracao] real,
  [DistPI] real,
  [ProfCol] real,
  [ConcSolSusp] real,
  [DataIns] datetime,
  [DataAlt] datetime,
  [RespAlt] smallint
);
GO

CREATE TABLE [RioEstado0101] (
  [RegistroID] float,
  [Removido] tinyint,
  [EstadoCodigo] int
);
GO

CREATE TABLE [Temp] (
  [idTemp] int,
  [idEstacao] int,
  [data] nvarchar(255),
  [cota] float
);
GO

CREATE TABLE [TEMP2] (
  [EstacaoCodigo] int,
  [mes] int,
  [ano] int,
  [Media] float
);
GO

CREATE TABLE [TEMP3] (
  [EstacaoCodigo] int,
  [mes] int,
  [ano] int,
  [Media] float
);
GO

CREATE INDEX [IDX_Bacia_Codigo] ON [Bacia] ([Codigo]);
GO

CREATE INDEX [IDX_SubBacia_Codigo] ON [SubBacia] ([Codigo]);
GO

CREATE INDEX [IDX_Rio_Codigo] ON [Rio] ([Codigo]);
GO

CREATE INDEX [IDX_Estado_Codigo] ON [Estado] ([Codigo]);
GO

CREATE INDEX [IDX_Municipio_Codigo] ON [Municipio] ([Codigo]);
GO

CREATE INDEX [IDX_Entidade_Codigo] ON [Entidade] ([Codigo]);
GO

CREATE INDEX [IDX_Estacao_Codigo] ON [Estacao] ([Codigo]);
GO

CREATE INDEX [IDX_Estacao_Area] ON [Estacao] ([Removido], [Importado], [Temporario], [Codigo], [RioCodigo], [EstadoCodigo], [MunicipioCodigo], [ResponsavelCodigo], [OperadoraCodigo]);
GO

CREATE INDEX [IDX_PlanTrab_Ano] ON [PlanTrab] ([Ano]);
GO

CREATE INDEX [IDX_PlanTrabPonto_RegistroID] ON [PlanTrabPonto] ([RegistroID]);
GO

CREATE INDEX [IDX_Imagem_RegistroID] ON [Imagem] ([RegistroID]);
GO

CREATE INDEX [IDX_fichaimagem_RegistroID] ON [fichaimagem] ([RegistroID]);
GO

CREATE INDEX [IDX_fichaimagem_fichadescritivacodigo] ON [fichaimagem] ([fichadescritivacodigo]);
GO

CREATE UNIQUE INDEX [IDX_Usuario_Conta] ON [Usuario] ([Conta]) WHERE [Conta] IS NOT NULL;
GO

CREATE INDEX [IDX_Cotas_EstacaoCodigo] ON [Cotas] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_Cotas_Series] ON [Cotas] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data], [MediaDiaria]);
GO

CREATE INDEX [IDX_Cotas_Lista] ON [Cotas] ([Removido], [Importado], [Temporario], [MediaDiaria], [Data], [NivelConsistencia], [ImportadoRepetido], [TipoMedicaoCotas], [Maxima], [Minima], [Media], [DiaMaxima], [DiaMinima], [RegistroID]);
GO

CREATE INDEX [IDX_Cotas_Media] ON [Cotas] ([Removido], [Importado], [Temporario], [MediaDiaria], [Media], [RegistroID]);
GO

CREATE INDEX [IDX_Vazoes_EstacaoCodigo] ON [Vazoes] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_Vazoes_Series] ON [Vazoes] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data], [MediaDiaria]);
GO

CREATE INDEX [IDX_Vazoes_Lista] ON [Vazoes] ([Removido], [Importado], [Temporario], [MediaDiaria], [Data], [NivelConsistencia], [ImportadoRepetido], [MetodoObtencaoVazoes], [Maxima], [Minima], [Media], [DiaMaxima], [DiaMinima], [RegistroID]);
GO

CREATE INDEX [IDX_Vazoes_Media] ON [Vazoes] ([Removido], [Importado], [Temporario], [MediaDiaria], [Media], [RegistroID]);
GO

CREATE INDEX [IDX_Chuvas_EstacaoCodigo] ON [Chuvas] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_Chuvas_Series] ON [Chuvas] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data]);
GO

CREATE INDEX [IDX_Chuvas_Lista] ON [Chuvas] ([Removido], [Importado], [Temporario], [Data], [NivelConsistencia], [ImportadoRepetido], [TipoMedicaoChuvas], [Maxima], [Total], [DiaMaxima], [NumDiasDeChuva], [RegistroID]);
GO

CREATE INDEX [IDX_Clima_EstacaoCodigo] ON [Clima] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_Clima_Series] ON [Clima] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data], [ParametroClima]);
GO

CREATE INDEX [IDX_Clima_Lista] ON [Clima] ([Removido], [Importado], [Temporario], [Data], [NivelConsistencia], [ImportadoRepetido], [Hora], [ParametroClima], [Maxima], [Minima], [Media], [Total], [DiaMaxima], [DiaMinima], [NumDiasDeChuva], [RegistroID]);
GO

CREATE INDEX [IDX_Cotas24_EstacaoCodigo] ON [Cotas24] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_Cotas24_Data] ON [Cotas24] ([Data]);
GO

CREATE INDEX [IDX_Cotas24_Lista] ON [Cotas24] ([Removido], [Importado], [Temporario], [Data], [NivelConsistencia], [ImportadoRepetido], [TipoMedicaoCotas], [Maxima], [Minima], [Media], [HoraMaxima], [HoraMinima], [RegistroID]);
GO

CREATE INDEX [IDX_Vazoes24_EstacaoCodigo] ON [Vazoes24] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_Vazoes24_Series] ON [Vazoes24] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data], [MediaDiaria]);
GO

CREATE INDEX [IDX_Vazoes24_Lista] ON [Vazoes24] ([Removido], [Importado], [Temporario], [Data], [NivelConsistencia], [ImportadoRepetido], [Maxima], [Minima], [Media], [HoraMaxima], [HoraMinima], [RegistroID]);
GO

CREATE INDEX [IDX_Chuvas24_EstacaoCodigo] ON [Chuvas24] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_Chuvas24_Series] ON [Chuvas24] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data]);
GO

CREATE INDEX [IDX_Chuvas24_Lista] ON [Chuvas24] ([Removido], [Importado], [Temporario], [Data], [NivelConsistencia], [ImportadoRepetido], [TipoMedicaoChuvas], [Maxima], [Total], [HoraMaxima], [RegistroID]);
GO

CREATE INDEX [IDX_Chuvas2_EstacaoCodigo] ON [Chuvas2] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_Chuvas2_Series] ON [Chuvas2] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data]);
GO

CREATE INDEX [IDX_Chuvas2_Lista] ON [Chuvas2] ([Removido], [Importado], [Temporario], [Data], [NivelConsistencia], [ImportadoRepetido], [Hora1], [Hora2], [TipoMedicaoChuvas], [Maxima], [Total], [DiaMaxima], [NumDiasDeChuva], [RegistroID]);
GO

CREATE INDEX [IDX_QualAgua_RegistroID] ON [QualAgua] ([RegistroID]);
GO

CREATE INDEX [IDX_QualAgua_EstacaoCodigo] ON [QualAgua] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_QualAgua_Series] ON [QualAgua] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data]);
GO

CREATE INDEX [IDX_QualAguaStatus_RegistroID] ON [QualAguaStatus] ([RegistroID]);
GO

CREATE INDEX [IDX_ResumoDescarga_EstacaoCodigo] ON [ResumoDescarga] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_ResumoDescarga_Series] ON [ResumoDescarga] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data]);
GO

CREATE INDEX [IDX_Sedimentos_EstacaoCodigo] ON [Sedimentos] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_Sedimentos_Series] ON [Sedimentos] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data]);
GO

CREATE INDEX [IDX_CurvaDescarga_EstacaoCodigo] ON [CurvaDescarga] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_CurvaDescarga_Series] ON [CurvaDescarga] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [PeriodoValidadeInicio]);
GO

CREATE INDEX [IDX_CurvaDescargaTabelaVazao_RegistroID] ON [CurvaDescargaTabelaVazao] ([RegistroID]);
GO

CREATE INDEX [IDX_PerfilTransversal_EstacaoCodigo] ON [PerfilTransversal] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_PerfilTransversal_Series] ON [PerfilTransversal] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data]);
GO

CREATE INDEX [IDX_PerfilTransversalVert_RegistroID] ON [PerfilTransversalVert] ([RegistroID]);
GO

CREATE INDEX [IDX_Granulometria_EstacaoCodigo] ON [Granulometria] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_Granulometria_Series] ON [Granulometria] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data]);
GO

CREATE INDEX [IDX_MedDescADCP_EstacaoCodigo] ON [MedDescADCP] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_MedDescADCP_Series] ON [MedDescADCP] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data]);
GO

CREATE INDEX [IDX_MedDescADCPMedicao_RegistroID] ON [MedDescADCPMedicao] ([RegistroID]);
GO

CREATE INDEX [IDX_MedDescMolinete_EstacaoCodigo] ON [MedDescMolinete] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_MedDescMolinete_Series] ON [MedDescMolinete] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data]);
GO

CREATE INDEX [IDX_MedDescMolineteVert_RegistroID] ON [MedDescMolineteVert] ([RegistroID]);
GO

CREATE INDEX [IDX_MetodoObtencao_RegistroID] ON [MetodoObtencao] ([RegistroID]);
GO

CREATE INDEX [IDX_MetodoObtencao_Codigo] ON [MetodoObtencao] ([Codigo]);
GO

CREATE INDEX [IDX_modeloequipamento_RegistroID] ON [modeloequipamento] ([RegistroID]);
GO

CREATE INDEX [IDX_modeloequipamento_Codigo] ON [modeloequipamento] ([Codigo]);
GO

CREATE INDEX [IDX_tipomonitoramento_RegistroID] ON [tipomonitoramento] ([RegistroID]);
GO

CREATE INDEX [IDX_tipomonitoramento_Codigo] ON [tipomonitoramento] ([Codigo]);
GO

CREATE INDEX [IDX_TipoFormaTransmissao_RegistroID] ON [TipoFormaTransmissao] ([RegistroID]);
GO

CREATE INDEX [IDX_TipoFormaTransmissao_Codigo] ON [TipoFormaTransmissao] ([Codigo]);
GO

CREATE INDEX [IDX_TipoMarca_RegistroID] ON [TipoMarca] ([RegistroID]);
GO

CREATE INDEX [IDX_TipoMarca_Codigo] ON [TipoMarca] ([Codigo]);
GO

CREATE INDEX [IDX_TipoEquipamento_RegistroID] ON [TipoEquipamento] ([RegistroID]);
GO

CREATE INDEX [IDX_TipoEquipamento_Codigo] ON [TipoEquipamento] ([Codigo]);
GO

CREATE INDEX [IDX_Observador_RegistroID] ON [Observador] ([RegistroID]);
GO

CREATE INDEX [IDX_Observador_CodigoCPF] ON [Observador] ([CodigoCPF]);
GO

CREATE INDEX [IDX_fichadescritiva_RegistroID] ON [fichadescritiva] ([RegistroID]);
GO

CREATE INDEX [IDX_fichadescritiva_estacaocodigo] ON [fichadescritiva] ([estacaocodigo]);
GO

CREATE INDEX [IDX_fichamonitoramento_RegistroID] ON [fichamonitoramento] ([RegistroID]);
GO

CREATE INDEX [IDX_fichamonitoramento_fichadescritivacodigo] ON [fichamonitoramento] ([fichadescritivacodigo]);
GO

CREATE INDEX [IDX_fichaequipamento_RegistroID] ON [fichaequipamento] ([RegistroID]);
GO

CREATE INDEX [IDX_fichaequipamento_fichadescritivacodigo] ON [fichaequipamento] ([fichadescritivacodigo]);
GO

CREATE INDEX [IDX_fichaequipamento_FichaMonitoramentoCodigo] ON [fichaequipamento] ([FichaMonitoramentoCodigo]);
GO

CREATE INDEX [IDX_fichareferencianivel_RegistroID] ON [fichareferencianivel] ([RegistroID]);
GO

CREATE INDEX [IDX_fichareferencianivel_fichadescritivacodigo] ON [fichareferencianivel] ([fichadescritivacodigo]);
GO

CREATE INDEX [IDX_fichasecaomedicao_RegistroID] ON [fichasecaomedicao] ([RegistroID]);
GO

CREATE INDEX [IDX_fichasecaomedicao_fichadescritivacodigo] ON [fichasecaomedicao] ([fichadescritivacodigo]);
GO

CREATE INDEX [IDX_MedDescSol_EstacaoCodigo] ON [MedDescSol] ([EstacaoCodigo]);
GO

CREATE INDEX [IDX_MedDescSol_Series] ON [MedDescSol] ([Removido], [Importado], [Temporario], [EstacaoCodigo], [NivelConsistencia], [Data]);
GO

CREATE INDEX [IDX_MedDescSolAmostra_RegistroID] ON [MedDescSolAmostra] ([RegistroID]);
GO

CREATE VIEW [EstacaoValida] AS SELECT BaciaCodigo, SubBaciaCodigo, RioCodigo, EstadoCodigo, MunicipioCodigo, ResponsavelCodigo, ResponsavelUnidade, ResponsavelJurisdicao, OperadoraCodigo, OperadoraUnidade, OperadoraSubUnidade, TipoEstacao, Codigo, Nome, CodigoAdicional, Latitude, Longitude, Altitude, AreaDrenagem, TipoEstacaoEscala, TipoEstacaoRegistradorNivel, TipoEstacaoDescLiquida, TipoEstacaoSedimentos, TipoEstacaoQualAgua, TipoEstacaoPluviometro, TipoEstacaoRegistradorChuva, TipoEstacaoTanqueEvapo, TipoEstacaoClimatologica, TipoEstacaoPiezometria, TipoEstacaoTelemetrica, PeriodoEscalaInicio, PeriodoEscalaFim, PeriodoRegistradorNivelInicio, PeriodoRegistradorNivelFim, PeriodoDescLiquidaInicio, PeriodoDescLiquidaFim, PeriodoSedimentosInicio, PeriodoSedimentosFim, PeriodoQualAguaInicio, PeriodoQualAguaFim, PeriodoPluviometroInicio, PeriodoPluviometroFim, PeriodoRegistradorChuvaInicio, PeriodoRegistradorChuvaFim, PeriodoTanqueEvapoInicio, PeriodoTanqueEvapoFim, PeriodoClimatologicaInicio, PeriodoClimatologicaFim, PeriodoPiezometriaInicio, PeriodoPiezometriaFim, PeriodoTelemetricaInicio, PeriodoTelemetricaFim, TipoRedeBasica, TipoRedeEnergetica, TipoRedeNavegacao, TipoRedeCursoDagua, TipoRedeEstrategica, TipoRedeCaptacao, TipoRedeSedimentos, TipoRedeQualAgua, TipoRedeClasseVazao, UltimaAtualizacao, Operando, Descricao, Historico, NumImagens FROM Estacao WHERE Importado = 0 AND Temporario = 0 AND Removido = 0;
GO

CREATE VIEW [vwEstacoes] AS SELECT E.RegistroID, E.Importado, E.Temporario, E.Removido, E.ImportadoRepetido, E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, R.Nome AS NomeRio, E.EstadoCodigo, ES.Sigla AS EstadoSigla, E.MunicipioCodigo, MU.Nome AS NomeMunicipio, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.UltimaAtualizacao, E.Operando, E.Descricao, E.Historico, E.NumImagens, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Estacao E LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_Chuvas] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.TipoMedicaoChuvas, T.Maxima, T.Total, T.DiaMaxima, T.NumDiasDeChuva, T.Chuva01, T.Chuva02, T.Chuva03, T.Chuva04, T.Chuva05, T.Chuva06, T.Chuva07, T.Chuva08, T.Chuva09, T.Chuva10, T.Chuva11, T.Chuva12, T.Chuva13, T.Chuva14, T.Chuva15, T.Chuva16, T.Chuva17, T.Chuva18, T.Chuva19, T.Chuva20, T.Chuva21, T.Chuva22, T.Chuva23, T.Chuva24, T.Chuva25, T.Chuva26, T.Chuva27, T.Chuva28, T.Chuva29, T.Chuva30, T.Chuva31, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Chuvas T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_Chuvas2] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora1, T.Hora2, T.TipoMedicaoChuvas, T.Maxima, T.Total, T.DiaMaxima, T.NumDiasDeChuva, T.Chuva01_1, T.Chuva02_1, T.Chuva03_1, T.Chuva04_1, T.Chuva05_1, T.Chuva06_1, T.Chuva07_1, T.Chuva08_1, T.Chuva09_1, T.Chuva10_1, T.Chuva11_1, T.Chuva12_1, T.Chuva13_1, T.Chuva14_1, T.Chuva15_1, T.Chuva16_1, T.Chuva17_1, T.Chuva18_1, T.Chuva19_1, T.Chuva20_1, T.Chuva21_1, T.Chuva22_1, T.Chuva23_1, T.Chuva24_1, T.Chuva25_1, T.Chuva26_1, T.Chuva27_1, T.Chuva28_1, T.Chuva29_1, T.Chuva30_1, T.Chuva31_1, T.Chuva01_2, T.Chuva02_2, T.Chuva03_2, T.Chuva04_2, T.Chuva05_2, T.Chuva06_2, T.Chuva07_2, T.Chuva08_2, T.Chuva09_2, T.Chuva10_2, T.Chuva11_2, T.Chuva12_2, T.Chuva13_2, T.Chuva14_2, T.Chuva15_2, T.Chuva16_2, T.Chuva17_2, T.Chuva18_2, T.Chuva19_2, T.Chuva20_2, T.Chuva21_2, T.Chuva22_2, T.Chuva23_2, T.Chuva24_2, T.Chuva25_2, T.Chuva26_2, T.Chuva27_2, T.Chuva28_2, T.Chuva29_2, T.Chuva30_2, T.Chuva31_2, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Chuvas2 T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_Chuvas24] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.TipoMedicaoChuvas, T.Maxima, T.Total, T.HoraMaxima, T.Chuva00, T.Chuva01, T.Chuva02, T.Chuva03, T.Chuva04, T.Chuva05, T.Chuva06, T.Chuva07, T.Chuva08, T.Chuva09, T.Chuva10, T.Chuva11, T.Chuva12, T.Chuva13, T.Chuva14, T.Chuva15, T.Chuva16, T.Chuva17, T.Chuva18, T.Chuva19, T.Chuva20, T.Chuva21, T.Chuva22, T.Chuva23, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Chuvas24 T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_Clima] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.ParametroClima, T.Maxima, T.Minima, T.Media, T.Total, T.DiaMaxima, T.DiaMinima, T.NumDiasDeChuva, T.Clima01, T.Clima02, T.Clima03, T.Clima04, T.Clima05, T.Clima06, T.Clima07, T.Clima08, T.Clima09, T.Clima10, T.Clima11, T.Clima12, T.Clima13, T.Clima14, T.Clima15, T.Clima16, T.Clima17, T.Clima18, T.Clima19, T.Clima20, T.Clima21, T.Clima22, T.Clima23, T.Clima24, T.Clima25, T.Clima26, T.Clima27, T.Clima28, T.Clima29, T.Clima30, T.Clima31, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Clima T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_Cotas] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.MediaDiaria, T.TipoMedicaoCotas, T.Maxima, T.Minima, T.Media, T.DiaMaxima, T.DiaMinima, T.Cota01, T.Cota02, T.Cota03, T.Cota04, T.Cota05, T.Cota06, T.Cota07, T.Cota08, T.Cota09, T.Cota10, T.Cota11, T.Cota12, T.Cota13, T.Cota14, T.Cota15, T.Cota16, T.Cota17, T.Cota18, T.Cota19, T.Cota20, T.Cota21, T.Cota22, T.Cota23, T.Cota24, T.Cota25, T.Cota26, T.Cota27, T.Cota28, T.Cota29, T.Cota30, T.Cota31, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Cotas T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_Cotas24] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.TipoMedicaoCotas, T.Maxima, T.Minima, T.Media, T.HoraMaxima, T.HoraMinima, T.Cota00, T.Cota01, T.Cota02, T.Cota03, T.Cota04, T.Cota05, T.Cota06, T.Cota07, T.Cota08, T.Cota09, T.Cota10, T.Cota11, T.Cota12, T.Cota13, T.Cota14, T.Cota15, T.Cota16, T.Cota17, T.Cota18, T.Cota19, T.Cota20, T.Cota21, T.Cota22, T.Cota23, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Cotas24 T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_CurvaDescarga] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.PeriodoValidadeInicio, T.PeriodoValidadeFim, T.CotaMaxima, T.CotaMinima, T.TipoCurva, T.NumeroCurva, T.TipoEquacao, T.CoefA, T.CoefH0, T.CoefN, T.CoefA0, T.CoefA1, T.CoefA2, T.CoefA3, T.TabelaPassoCota, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM CurvaDescarga T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_Granulometria] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.HoraInicial, T.HoraFinal, T.Cota, T.Largura, T.TipoAmostra, T.TipoColeta, T.TipoEquip, T.ProfTotal, T.OrdemColeta, T.DistPTOInicial, T.ChuvaUlt48, T.MatFundo15_9, T.MatFundo8_0, T.MatFundo4_0, T.MatFundo2_0, T.MatFundo1_0, T.MatFundo0_5, T.MatFundo0_25, T.MatFundo0_125, T.MatFundo0_0625, T.MatFundoArgila, T.MatFundoSilte, T.MatFundoAreia, T.MatFundoPedregulho, T.MatFundo0_0_a_0_0156, T.MatFundo0_0157_a_0_02, T.MatFundo0_0201_a_0_0625, T.MatFundo0_0626_a_0_1250, T.MatFundo0_1251_a_0_25, T.MatFundo0_2501_a_0_5, T.MatFundo0_501_a_1_0, T.MatFundo1_0001_a_2_0, T.MatFundo2_0001_a_4_0, T.MatFundo4_0001_a_8_0, T.MatFundo8_0001_a_16_000, T.MatFundoD10, T.MatFundoD16, T.MatFundoD35, T.MatFundoD50, T.MatFundoD65, T.MatFundoD84, T.MatFundoD90, T.MatArrasteVazao, T.MatArrasteLargRio, T.MatArrasteLargEquip, T.MatArrastePesoMat, T.MatArrasteVelMedia, T.MatArrasteTempAgua, T.MatArrasteTempAr, T.MatArrasteTempoColeta, T.MatArrasteArraste, T.MatArraste15_9, T.MatArraste8_0, T.MatArraste4_0, T.MatArraste2_0, T.MatArraste1_0, T.MatArraste0_5, T.MatArraste0_25, T.MatArraste0_125, T.MatArraste0_0625, T.MatArrasteArgila, T.MatArrasteSilte, T.MatArrasteAreia, T.MatArrastePedregulho, T.MatArraste0_0_a_0_0156, T.MatArraste0_0157_a_0_02, T.MatArraste0_0201_a_0_0625, T.MatArraste0_0626_a_0_1250, T.MatArraste0_1251_a_0_25, T.MatArraste0_2501_a_0_5, T.MatArraste0_501_a_1_0, T.MatArraste1_0001_a_2_0, T.MatArraste2_0001_a_4_0, T.MatArraste4_0001_a_8_0, T.MatArraste8_0001_a_16_000, T.MatArrasteD10, T.MatArrasteD16, T.MatArrasteD35, T.MatArrasteD50, T.MatArrasteD65, T.MatArrasteD84, T.MatArrasteD90, T.MatSusp15_9, T.MatSusp8_0, T.MatSusp4_0, T.MatSusp2_0, T.MatSusp1_0, T.MatSusp0_5, T.MatSusp0_25, T.MatSusp0_125, T.MatSusp0_0625, T.MatSuspArgila, T.MatSuspSilte, T.MatSuspAreia, T.MatSuspPedregulho, T.MatSusp0_0_a_0_0156, T.MatSusp0_0157_a_0_02, T.MatSusp0_0201_a_0_0625, T.MatSusp0_0626_a_0_1250, T.MatSusp0_1251_a_0_25, T.MatSusp0_2501_a_0_5, T.MatSusp0_501_a_1_0, T.MatSusp1_0001_a_2_0, T.MatSusp2_0001_a_4_0, T.MatSusp4_0001_a_8_0, T.MatSusp8_0001_a_16_000, T.MatSuspD10, T.MatSuspD16, T.MatSuspD35, T.MatSuspD50, T.MatSuspD65, T.MatSuspD84, T.MatSuspD90, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Granulometria T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_MedDescADCP] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.SecaoMedicao, T.SecaoRegua, T.NumMedicoes, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM MedDescADCP T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_MedDescMolinete] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.HoraInicial, T.HoraFinal, T.SM, T.CotaInicial, T.CotaFinal, T.Delta, T.Lastro, T.MargemInicial, T.TipoMedicao, T.Equipe, T.NumVerticais, T.PrimDist, T.Variacao, T.TempoConst, T.PINA, T.NAPF, T.MetodoCalc, T.LimiteInf, T.LimiteSup, T.a1, T.b1, T.a2, T.b2, T.a3, T.b3, T.InfoMolinete, T.RotToque, T.Aferido, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM MedDescMolinete T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_MedDescSol] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.HoraInicial, T.HoraFinal, T.SM, T.Cota, T.ChuvaUlt48, T.NatAmostra, T.IdentificPTO, T.InicioCol, T.TipoAmostra, T.DistBicoFundo, T.TipoEquip, T.DiamBocal, T.MetodoCol, T.AnaliseLab, T.SolDissMedios, T.Lab, T.TempAgua, T.TempAr, T.CondEletrica, T.ConcAmostraExtra, T.DataLiq, T.HoraLiq, T.NumAmostras, T.ConcMedia, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM MedDescSol T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_PerfilTransversal] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.NumLevantamento, T.TipoSecao, T.NumVerticais, T.DistanciaPIPF, T.EixoXDistMaxima, T.EixoXDistMinima, T.EixoYCotaMaxima, T.EixoYCotaMinima, T.Observacoes, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM PerfilTransversal T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_QualAgua] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.NumMedicao, T.PosHorizColeta, T.PosVertColeta, T.Choveu, T.Profundidade, T.TempAr, T.TempAmostra, T.pH, T.Cor, T.Turbidez, T.CondutividadeEletrica, T.DurezaTotal, T.Dureza, T.DQO, T.DBO, T.OD, T.SolTotais, T.SolFixos, T.SolVolateis, T.SolSuspensaoTotais, T.SolSuspensaoFixos, T.SolSuspensaoVolateis, T.SolDissolvidosTotais, T.SolDissolvidosFixos, T.SolDissolvidosVolateis, T.SolSedimentaveis, T.Detergentes, T.AlcalinidadeCO3, T.AlcalinidadeHCO3, T.AlcalinidadeOH, T.Cloretos, T.Sulfatos, T.Sulfetos, T.Fluoretos, T.FosfatoTotal, T.Cianetos, T.NitrogenioTotal, T.AmoniaNaoIonizavel, T.NitrogenioAmoniacal, T.Nitratos, T.Nitritos, T.CompostosOrganoclorados, T.CompostosOrganofosforados, T.Aluminio, T.Arsenio, T.Cadmio, T.Chumbo, T.Cobre, T.CromoTrivalente, T.CromoHexavalente, T.Manganes, T.Mercurio, T.Niquel, T.Zinco, T.IndiceFenois, T.ColiformesTotais, T.ColiformesFecais, T.CloroResidual, T.Bario, T.Berilio, T.Boro, T.Cobalto, T.Estanho, T.Litio, T.Prata, T.Selenio, T.UranioTotal, T.Vanadio, T.Benzeno, T.BenzoAPireno, T.n11Dicloroeteno, T.n12Dicloroetano, T.Pentaclorofenol, T.Tetracloroeteno, T.Tricloroeteno, T.TetracloretoCarbono, T.n246Triclorofenol, T.Aldrin, T.Clordano, T.DDT, T.Dieldrin, T.Endrin, T.Endossulfan, T.EpoxidoHeptacloro, T.Heptacloro, T.Lindano, T.Metoxicloro, T.DodecacloroNonacloro, T.BifenilasPolicloradas, T.Toxafeno, T.Demeton, T.Gution, T.Malation, T.Paration, T.Carbaril, T.Acido24Diclorofenoxiacetico, T.n245TP, T.n245T, T.BHC, T.Ethion, T.DySystonDisulfton, T.Phosdrin, T.DDEPP, T.AzinfosEtil, T.Diazinon, T.EstreptococosFecais, T.Salmonelas, T.Colifagos, T.BacteriasHeterotroficas, T.Protozoarios, T.Fungos, T.Algas, T.ContagemBacteriasPlaca, T.Clorofila, T.OleosGraxas, T.AlcalinidadeTotal, T.CarbonoOrganicoTotal, T.Hidrocarbonetos, T.OrtofosfatoTotal, T.CromoTotal, T.MetilParation, T.NitrogenioOrganico, T.SodioTotal, T.MagnesioTotal, T.SilicaDissolvida, T.PotassioTotal, T.CalcioTotal, T.FerroTotal, T.DescargaLiquida, T.FosforoTotal, T.BismutoTotal, T.Acidez, T.NitrogenioTotalKJELDAHL, T.NitrogenioAlbuminoide, T.Transparencia, T.EnteroBacteriasPatogenicas, T.ZooplanctonTotal, T.Amoniaco, T.IQA, T.ColiformesTermotolerantes, T.Escherichia, T.Aluminiodissolvido, T.Borodissolvido, T.Cianetolivre, T.Cobredissolvido, T.CondutividadeEspecifica, T.Densidadecianobacterias, T.Durezamagnesio, T.FerroDissolvido, T.FitoplanctonQuantitativo, T.ODsaturacao, T.ParametroProfundidade, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM QualAgua T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_ResumoDescarga] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.NumMedicao, T.Cota, T.Vazao, T.AreaMolhada, T.Largura, T.VelMedia, T.Profundidade, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe, T.Tecnico, T.MedidorVazao FROM ResumoDescarga T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_Sedimentos] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.NumMedicao, T.DataLiq, T.HoraLiq, T.NumMedicaoLiq, T.Cota, T.Vazao, T.AreaMolhada, T.Largura, T.VelMedia, T.ConcentracaoMatSuspensao, T.CotaDeMedicao, T.TemperaturaDaAgua, T.ConcentracaoDaAmostraExtra, T.CondutividadeEletrica, T.Observacoes, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Sedimentos T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_Vazoes] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.MediaDiaria, T.MetodoObtencaoVazoes, T.Maxima, T.Minima, T.Media, T.DiaMaxima, T.DiaMinima, T.MaximaStatus, T.MinimaStatus, T.MediaStatus, T.MediaAnual, T.MediaAnualStatus, T.Vazao01, T.Vazao02, T.Vazao03, T.Vazao04, T.Vazao05, T.Vazao06, T.Vazao07, T.Vazao08, T.Vazao09, T.Vazao10, T.Vazao11, T.Vazao12, T.Vazao13, T.Vazao14, T.Vazao15, T.Vazao16, T.Vazao17, T.Vazao18, T.Vazao19, T.Vazao20, T.Vazao21, T.Vazao22, T.Vazao23, T.Vazao24, T.Vazao25, T.Vazao26, T.Vazao27, T.Vazao28, T.Vazao29, T.Vazao30, T.Vazao31, T.Vazao01Status, T.Vazao02Status, T.Vazao03Status, T.Vazao04Status, T.Vazao05Status, T.Vazao06Status, T.Vazao07Status, T.Vazao08Status, T.Vazao09Status, T.Vazao10Status, T.Vazao11Status, T.Vazao12Status, T.Vazao13Status, T.Vazao14Status, T.Vazao15Status, T.Vazao16Status, T.Vazao17Status, T.Vazao18Status, T.Vazao19Status, T.Vazao20Status, T.Vazao21Status, T.Vazao22Status, T.Vazao23Status, T.Vazao24Status, T.Vazao25Status, T.Vazao26Status, T.Vazao27Status, T.Vazao28Status, T.Vazao29Status, T.Vazao30Status, T.Vazao31Status, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Vazoes T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Estacao_Vazoes24] AS SELECT E.BaciaCodigo, E.SubBaciaCodigo, E.RioCodigo, E.EstadoCodigo, E.MunicipioCodigo, E.ResponsavelCodigo, E.ResponsavelUnidade, E.ResponsavelJurisdicao, E.OperadoraCodigo, E.OperadoraUnidade, E.OperadoraSubUnidade, E.TipoEstacao, E.Codigo, E.Nome, E.CodigoAdicional, E.Latitude, E.Longitude, E.Altitude, E.AreaDrenagem, E.TipoEstacaoEscala, E.TipoEstacaoRegistradorNivel, E.TipoEstacaoDescLiquida, E.TipoEstacaoSedimentos, E.TipoEstacaoQualAgua, E.TipoEstacaoPluviometro, E.TipoEstacaoRegistradorChuva, E.TipoEstacaoTanqueEvapo, E.TipoEstacaoClimatologica, E.TipoEstacaoPiezometria, E.TipoEstacaoTelemetrica, E.PeriodoEscalaInicio, E.PeriodoEscalaFim, E.PeriodoRegistradorNivelInicio, E.PeriodoRegistradorNivelFim, E.PeriodoDescLiquidaInicio, E.PeriodoDescLiquidaFim, E.PeriodoSedimentosInicio, E.PeriodoSedimentosFim, E.PeriodoQualAguaInicio, E.PeriodoQualAguaFim, E.PeriodoPluviometroInicio, E.PeriodoPluviometroFim, E.PeriodoRegistradorChuvaInicio, E.PeriodoRegistradorChuvaFim, E.PeriodoTanqueEvapoInicio, E.PeriodoTanqueEvapoFim, E.PeriodoClimatologicaInicio, E.PeriodoClimatologicaFim, E.PeriodoPiezometriaInicio, E.PeriodoPiezometriaFim, E.PeriodoTelemetricaInicio, E.PeriodoTelemetricaFim, E.TipoRedeBasica, E.TipoRedeEnergetica, E.TipoRedeNavegacao, E.TipoRedeCursoDagua, E.TipoRedeEstrategica, E.TipoRedeCaptacao, E.TipoRedeSedimentos, E.TipoRedeQualAgua, E.TipoRedeClasseVazao, E.Operando, E.Descricao, E.Historico, E.NumImagens, R.Nome AS NomeRio, ES.Sigla AS EstadoSigla, MU.Nome AS NomeMunicipio, T.RegistroID, T.Importado, T.Temporario, T.Removido, T.ImportadoRepetido, T.EstacaoCodigo, T.NivelConsistencia, T.Data, T.Hora, T.MediaDiaria, T.MetodoObtencaoVazoes, T.Maxima, T.Minima, T.Media, T.HoraMaxima, T.HoraMinima, T.Vazao01, T.Vazao02, T.Vazao03, T.Vazao04, T.Vazao05, T.Vazao06, T.Vazao07, T.Vazao08, T.Vazao09, T.Vazao10, T.Vazao11, T.Vazao12, T.Vazao13, T.Vazao14, T.Vazao15, T.Vazao16, T.Vazao17, T.Vazao18, T.Vazao19, T.Vazao20, T.Vazao21, T.Vazao22, T.Vazao23, T.Vazao24, T.DataAlt AS UltimaAtualizacao, ER.Sigla AS SiglaResp, EO.Sigla AS SiglaOpe FROM Vazoes24 T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 AND COALESCE(R.Removido, 0) = 0 AND COALESCE(R.ImportadoRepetido, 0) = 0 LEFT JOIN Estado ES ON E.EstadoCodigo = ES.Codigo AND COALESCE(ES.Importado, 0) = 0 AND COALESCE(ES.Temporario, 0) = 0 AND COALESCE(ES.Removido, 0) = 0 AND COALESCE(ES.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo AND COALESCE(MU.Importado, 0) = 0 AND COALESCE(MU.Temporario, 0) = 0 AND COALESCE(MU.Removido, 0) = 0 AND COALESCE(MU.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade ER ON E.ResponsavelCodigo = ER.Codigo AND COALESCE(ER.Importado, 0) = 0 AND COALESCE(ER.Temporario, 0) = 0 AND COALESCE(ER.Removido, 0) = 0 AND COALESCE(ER.ImportadoRepetido, 0) = 0 LEFT JOIN Entidade EO ON E.OperadoraCodigo = EO.Codigo AND COALESCE(EO.Importado, 0) = 0 AND COALESCE(EO.Temporario, 0) = 0 AND COALESCE(EO.Removido, 0) = 0 AND COALESCE(EO.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [Series_Chuvas] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Chuvas WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;
GO

CREATE VIEW [Series_Chuvas2] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Chuvas2 WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;
GO

CREATE VIEW [Series_Chuvas24] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Chuvas24 WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;
GO

CREATE VIEW [Series_Clima] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, ParametroClima, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Clima WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia, ParametroClima;
GO

CREATE VIEW [Series_Cotas] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Cotas WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria;
GO

CREATE VIEW [Series_Cotas24] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Cotas24 WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;
GO

CREATE VIEW [Series_CurvaDescarga] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, PeriodoValidadeInicio, PeriodoValidadeFim, CotaMinima, CotaMaxima FROM CurvaDescarga WHERE Temporario = 0 AND Removido = 0 GROUP BY Importado, EstacaoCodigo, NivelConsistencia, PeriodoValidadeInicio, PeriodoValidadeFim, CotaMinima, CotaMaxima;
GO

CREATE VIEW [Series_Granulometria] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Granulometria WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;
GO

CREATE VIEW [Series_MedDescADCP] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM MedDescADCP WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;
GO

CREATE VIEW [Series_MedDescMolinete] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM MedDescMolinete WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;
GO

CREATE VIEW [Series_MedDescSol] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM MedDescSol WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;
GO

CREATE VIEW [Series_PerfilTransversal] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, Data FROM PerfilTransversal WHERE Temporario = 0 AND Removido = 0 AND Importado IS NOT NULL AND EstacaoCodigo IS NOT NULL AND NivelConsistencia IS NOT NULL AND Data IS NOT NULL;
GO

CREATE VIEW [Series_QualAgua] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM QualAgua WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;
GO

CREATE VIEW [Series_ResumoDescarga] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM ResumoDescarga WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;
GO

CREATE VIEW [Series_Sedimentos] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Sedimentos WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia;
GO

CREATE VIEW [Series_Vazoes] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Vazoes WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria;
GO

CREATE VIEW [Series_Vazoes24] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM Vazoes24 WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria;
GO

CREATE VIEW [Series_Granulometria_Ponto] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, Data FROM Granulometria WHERE Temporario = 0 AND Removido = 0 AND Importado IS NOT NULL AND EstacaoCodigo IS NOT NULL AND NivelConsistencia IS NOT NULL AND Data IS NOT NULL;
GO

CREATE VIEW [Series_Uniao_Cotas] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria AS TipoReg, MediaDiaria, Inicio, Fim FROM Series_Cotas UNION SELECT Importado, EstacaoCodigo, NivelConsistencia, 11, 0, Inicio, Fim FROM Series_Cotas24;
GO

CREATE VIEW [Series_Uniao_Chuvas] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, 13 AS TipoReg, 1 AS TotalDiario, Inicio, Fim FROM Series_Chuvas UNION SELECT Importado, EstacaoCodigo, NivelConsistencia, 14, 0, Inicio, Fim FROM Series_Chuvas2 UNION SELECT Importado, EstacaoCodigo, NivelConsistencia, 15, 0, Inicio, Fim FROM Series_Chuvas24;
GO

CREATE VIEW [Series_Uniao_Vazoes] AS SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria, Inicio, Fim FROM Series_Vazoes;
GO

CREATE VIEW [vwobservador] AS SELECT o.RegistroID, o.Importado, o.Temporario, o.Removido, o.ImportadoRepetido, o.CodigoCPF, o.Nome, o.dtnascimento, o.instrucaoCodigo, o.apelido, o.leiturista, o.leituristaObservador, o.InicioLeitura, o.FimLeitura, o.cep, o.endereco, o.bairro, o.estadocodigo, e.Nome AS nomeestado, o.municipiocodigo, m.Nome AS nomemunicipio, o.distanciaestacao, o.telcelular, o.telresidencial, o.telcomercial, o.Latitude, o.Longitude, o.Altitude, o.MetodoPlanimetricoCodigo, o.MetodoAltimetricoCodigo, o.Observacao, o.DataIns, o.DataAlt, o.RespAlt FROM Observador o LEFT JOIN Estado e ON e.Codigo = o.estadocodigo AND COALESCE(e.Importado, 0) = 0 AND COALESCE(e.Temporario, 0) = 0 AND COALESCE(e.Removido, 0) = 0 AND COALESCE(e.ImportadoRepetido, 0) = 0 LEFT JOIN Municipio m ON m.Codigo = o.municipiocodigo AND COALESCE(m.Importado, 0) = 0 AND COALESCE(m.Temporario, 0) = 0 AND COALESCE(m.Removido, 0) = 0 AND COALESCE(m.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [vwfichadescritiva] AS SELECT f.RegistroID, f.Importado, f.Temporario, f.Removido, f.ImportadoRepetido, f.dataficha, f.estacaocodigo, f.novaestacao, f.estacaonome, f.roteiro, f.tipoestacao, f.codigoadicional, f.cursodaguacodigo, f.baciaCodigo, b.Nome AS nomebacia, f.subbaciaCodigo, sb.Nome AS subbacianome, f.estadoCodigo, es.Nome AS nomeestado, f.municipioCodigo, mu.Nome AS nomemunicipio, f.responsavelCodigo, f.operadoraCodigo, f.nomerio, f.estacaoareadrenagem, f.latitude, f.longitude, f.altitude, f.MetodoPlanimetricoCodigo, f.MetodoAltimetricoCodigo, f.localizacao, f.acessabilidade, f.infraestrutura, f.potomografia, f.observadorCodigo, f.secaoregua, f.nlance, f.lanceinstalado, f.margem, f.amplitute, f.descricaolance, f.transbordamentomargemdireita, f.transbordamentomargemesquerda, f.referencianivel, f.secaomedicaostatus, f.secaocontrolestatus, f.hidraulicoBControleCodigo, f.hidraulicoBDistanciaRegua, f.hidraulicoBLocalizacaoCodigo, f.hidraulicoBDescricao, f.hidraulicoMControleCodigo, f.hidraulicoMDistanciaRegua, f.hidraulicoMLocalizacaoCodigo, f.hidraulicoMDescricao, f.hidraulicoAControleCodigo, f.hidraulicoADistanciaRegua, f.hidraulicoALocalizacaoCodigo, f.hidraulicoADescricao, f.DataIns, f.DataAlt, f.RespAlt FROM fichadescritiva f LEFT JOIN Bacia b ON b.Codigo = f.baciaCodigo AND COALESCE(b.Importado, 0) = 0 AND COALESCE(b.Temporario, 0) = 0 AND COALESCE(b.Removido, 0) = 0 LEFT JOIN SubBacia sb ON sb.Codigo = f.subbaciaCodigo AND COALESCE(sb.Importado, 0) = 0 AND COALESCE(sb.Temporario, 0) = 0 AND COALESCE(sb.Removido, 0) = 0 LEFT JOIN Estado es ON es.Codigo = f.estadoCodigo AND COALESCE(es.Importado, 0) = 0 AND COALESCE(es.Temporario, 0) = 0 AND COALESCE(es.Removido, 0) = 0 LEFT JOIN Municipio mu ON mu.Codigo = f.municipioCodigo AND COALESCE(mu.Importado, 0) = 0 AND COALESCE(mu.Temporario, 0) = 0 AND COALESCE(mu.Removido, 0) = 0;
GO

CREATE VIEW [vwficha_equipamento] AS SELECT fe.tipoequipamentoCodigo, te.Nome AS nomeequipamento, fe.TipoMarcaCodigo, tm.Nome AS nomemarca, fe.TipoModeloCodigo, me.Nome AS nomemodelo, fe.nserie, fe.npatrimonio, fe.dataativacao, fe.datadesativacao, fe.FichaMonitoramentoCodigo, fe.fichadescritivacodigo, fe.RegistroID FROM fichaequipamento fe LEFT JOIN TipoEquipamento te ON te.Codigo = fe.tipoequipamentoCodigo AND COALESCE(te.Importado, 0) = 0 AND COALESCE(te.Temporario, 0) = 0 AND COALESCE(te.Removido, 0) = 0 AND COALESCE(te.ImportadoRepetido, 0) = 0 LEFT JOIN TipoMarca tm ON tm.Codigo = fe.TipoMarcaCodigo AND COALESCE(tm.Importado, 0) = 0 AND COALESCE(tm.Temporario, 0) = 0 AND COALESCE(tm.Removido, 0) = 0 AND COALESCE(tm.ImportadoRepetido, 0) = 0 LEFT JOIN modeloequipamento me ON me.Codigo = fe.TipoModeloCodigo AND COALESCE(me.Importado, 0) = 0 AND COALESCE(me.Temporario, 0) = 0 AND COALESCE(me.Removido, 0) = 0 AND COALESCE(me.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [vwficha_fichasecaomedicao] AS SELECT distanciasecaoregua, localizacaoCodigo, tipotravessiapredominanteCodigo, distanciaPIPF, naturezaleitoCodigo, processomedicaoCodigo, regimeCodigo, ConformacaoCodigo, Fundo, MargemDNaturezaCodigo, MargemDVegetacaoCodigo, MargemDInclinacaoCodigo, MargemENaturezaCodigo, MargemEVegetacaoCodigo, MargemEInclinacaoCodigo, Observacao, RegistroID, fichadescritivacodigo FROM fichasecaomedicao;
GO

CREATE VIEW [vwficha_monitoramento] AS SELECT f.RegistroID, f.fichadescritivacodigo, f.responsavelCodigo, en.Sigla AS siglaeresponsavel, f.tipomonitoramentoCodigo, tm.Nome AS nometipomonitoramento, f.metodoobtencaoCodigo, mo.Nome AS nomemetodoobtencao, f.formatransmissaoCodigo, tf.Nome AS nometipoformatransmissao, f.dataativacao, f.datadesativacao, f.latitude, f.longitude, f.altitude, f.MetodoPlanimetricoCodigo, f.MetodoAltimetricoCodigo FROM fichamonitoramento f LEFT JOIN Entidade en ON en.Codigo = f.responsavelCodigo AND COALESCE(en.Importado, 0) = 0 AND COALESCE(en.Temporario, 0) = 0 AND COALESCE(en.Removido, 0) = 0 AND COALESCE(en.ImportadoRepetido, 0) = 0 LEFT JOIN tipomonitoramento tm ON tm.Codigo = f.tipomonitoramentoCodigo AND COALESCE(tm.Importado, 0) = 0 AND COALESCE(tm.Temporario, 0) = 0 AND COALESCE(tm.Removido, 0) = 0 AND COALESCE(tm.ImportadoRepetido, 0) = 0 LEFT JOIN MetodoObtencao mo ON mo.Codigo = f.metodoobtencaoCodigo AND COALESCE(mo.Importado, 0) = 0 AND COALESCE(mo.Temporario, 0) = 0 AND COALESCE(mo.Removido, 0) = 0 AND COALESCE(mo.ImportadoRepetido, 0) = 0 LEFT JOIN TipoFormaTransmissao tf ON tf.Codigo = f.formatransmissaoCodigo AND COALESCE(tf.Importado, 0) = 0 AND COALESCE(tf.Temporario, 0) = 0 AND COALESCE(tf.Removido, 0) = 0 AND COALESCE(tf.ImportadoRepetido, 0) = 0;
GO

CREATE VIEW [vwficha_ReferenciaNivel] AS SELECT RegistroID AS codigo, fichadescritivacodigo, rn, cota, estabilidade, altitude, MetodoAltimetricoCodigo, descricao, observacao FROM fichareferencianivel;
GO

INSERT INTO [Identificadores] ([RegistroID], [UsuarioID], [ImagemID]) VALUES (1, 1, 1);
GO

INSERT INTO [Versao] ([Versao], [Modificacoes]) VALUES ('1.4.0.000', NULL);
GO

INSERT INTO [QualAguaStatus] ([RegistroID]) VALUES (NULL);
GO

