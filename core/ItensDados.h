/*
 * Gives names to data dictionary numbers, so that criteria, columns and ranges can be written by
 * item. Within a block the numbers go up by 10 or a multiple of it; of a repeated value only the
 * first item, and at times the last, has a name, and the others are reached by arithmetic. A
 * number must agree with the dictionary, or a lookup finds another item or none. Constants are
 * grouped by use, not by number, and one item may have several names (93010 is DADO_FICHA_ESTACAO
 * and DADO_FICHA_CODIGO), which have to change together.
 */
#pragma once
// Numbers of the data dictionary's items (METADADOS, see core/MetaDados.h)
// that the code reads by number, named after the item.

// ---- Item numbers of repeated values ---------------------------------------
// Value of day d (1 to 31) of a monthly series: first + 10 * (d - 1).
inline constexpr int DADO_COTA_DIA1 = 100100;
// Day 31 is 110100 + 10 * 30 = 110400, the value of DADO_VAZAO_DIA31.
inline constexpr int DADO_VAZAO_DIA1 = 110100;
// Rain has fewer items ahead of its days than stage and discharge, so day 1 ends in 0070 and not
// in 0100. The first day of one series therefore cannot be worked out from that of another.
inline constexpr int DADO_CHUVA_DIA1 = 120070;
inline constexpr int DADO_CLIMA_DIA1 = 130110;
// The readings are two whole runs of 31 days, not pairs within a day. Reading 1 ends at 200090 +
// 300 = 200390 and reading 2 starts at the next item, so the second reading of a day is its first
// reading's number plus 310.
inline constexpr int DADO_CHUVA2_LEITURA1_DIA1 = 200090;
inline constexpr int DADO_CHUVA2_LEITURA2_DIA1 = 200400;
// Value of hour h (0 to 23) of an hourly series: first + 10 * h.
inline constexpr int DADO_COTA_HORA0 = 210080;
// Hours count from 0, so nothing is subtracted: hour 23 is 220060 + 230 = 220290. The day formula
// would give the item of the hour before.
inline constexpr int DADO_CHUVA_HORA0 = 220060;
inline constexpr int DADO_VAZAO_HORA0 = 260070;
// Water-quality parameter n (1 to 147): first + 10 * (n - 1).
inline constexpr int DADO_QUALAGUA_PARAMETRO1 = 140080;
// A count, not an item number. Parameter 147 falls on 140080 + 10 * 146 = 141540, which is
// DADO_QUALAGUA_ZOOPLANCTON_TOTAL; the count and that constant must agree.
inline constexpr int NUM_PARAMETROS_QUALAGUA = 147;

// Every record table.
inline constexpr int DADO_REGISTRO_ID = 10010;
inline constexpr int DADO_AREA = 10020;  // "Pasta": the storage area (AREA_*), field Importado
inline constexpr int DADO_TEMPORARIO = 10030;
inline constexpr int DADO_REMOVIDO = 10040;
inline constexpr int DADO_REPETIDO = 10050;  // field ImportadoRepetido

// Table Imagem (the record pictures).
inline constexpr int DADO_IMAGEM_ID = 3000010;
// The record a picture belongs to, as an item of the picture table; a record's own key is
// DADO_REGISTRO_ID (10010).
inline constexpr int DADO_IMAGEM_REGISTRO_ID = 3000020;
inline constexpr int DADO_IMAGEM_NOME = 3000040;

// Every measurement record table.
inline constexpr int DADO_ESTACAO_CODIGO = 20010;
inline constexpr int DADO_NIVEL_CONSISTENCIA = 20020;

// Station inventory (vwEstacoes).
inline constexpr int DADO_SUBBACIA_CODIGO = 90020;
// Not interchangeable with DADO_ESTACAO_CODIGO (20010), the item that measurement records use for
// their station.
inline constexpr int DADO_ESTACAO_INVENTARIO = 90180;  // the station's own code
inline constexpr int DADO_AREA_DRENAGEM = 90240;

// The station record (vwEstacoes), as its editor reads it.
inline constexpr int DADO_BACIA_CODIGO = 90010;
// The order of the words matters: DADO_RIO_CODIGO (90030) is the river code held in the station
// record, while DADO_CODIGO_RIO (50030) is the code in the river's own table. Both are plain int,
// so the compiler does not notice a swap.
inline constexpr int DADO_RIO_CODIGO = 90030;
inline constexpr int DADO_ESTADO_CODIGO = 90050;
inline constexpr int DADO_MUNICIPIO_CODIGO = 90070;
inline constexpr int DADO_RESPONSAVEL_CODIGO = 90090;
inline constexpr int DADO_RESPONSAVEL_UNIDADE = 90110;
inline constexpr int DADO_RESPONSAVEL_JURISDICAO = 90120;
inline constexpr int DADO_OPERADORA_CODIGO = 90130;
inline constexpr int DADO_OPERADORA_UNIDADE = 90150;
inline constexpr int DADO_OPERADORA_SUBUNIDADE = 90160;
inline constexpr int DADO_ESTACAO_TIPO = 90170;
inline constexpr int DADO_ESTACAO_NOME = 90190;
inline constexpr int DADO_ESTACAO_CODIGO_ADICIONAL = 90200;
inline constexpr int DADO_LATITUDE = 90210;
inline constexpr int DADO_LONGITUDE = 90220;
inline constexpr int DADO_ALTITUDE = 90230;
inline constexpr int DADO_ULTIMA_ATUALIZACAO = 90670;
inline constexpr int DADO_DESCRICAO = 90690;
inline constexpr int DADO_HISTORICO = 90700;

// Descriptive sheets (vwFichaDescritiva).
inline constexpr int DADO_FICHA_ESTACAO = 93010;
inline constexpr int DADO_FICHA_SUBBACIA = 93090;

// Series and measurements.
inline constexpr int DADO_COTAS_DATA = 100010;
// Another item than DADO_COTAS_MEDIA (100070), which is one of the monthly figures. Discharge has
// the same pair in 110030 and 110070.
inline constexpr int DADO_COTAS_MEDIA_DIARIA = 100030;
inline constexpr int DADO_COTAS_ORIGEM = 100040;
inline constexpr int DADO_VAZOES_MEDIA_DIARIA = 110030;
inline constexpr int DADO_VAZOES_METODO = 110040;
inline constexpr int DADO_CHUVAS_ORIGEM = 120020;
inline constexpr int DADO_CLIMA_PARAMETRO = 130030;
inline constexpr int DADO_QUALAGUA_DATA = 140010;
inline constexpr int DADO_CURVA_COTA_MAXIMA = 170030;
inline constexpr int DADO_CURVA_COTA_MINIMA = 170040;
inline constexpr int DADO_PERFIL_DATA = 180010;
inline constexpr int DADO_GRANULOMETRIA_DATA = 230010;

// Inventory: each table's own code and name.
inline constexpr int DADO_CODIGO_BACIA = 30010;
inline constexpr int DADO_NOME_BACIA = 30020;
// A table's own code need not be its first item: 40010 is the basin this sub-basin refers to, and
// the river's code, 50030, likewise comes after its basin and sub-basin.
inline constexpr int DADO_CODIGO_SUBBACIA = 40020;
inline constexpr int DADO_NOME_SUBBACIA = 40030;
inline constexpr int DADO_CODIGO_RIO = 50030;
inline constexpr int DADO_NOME_RIO = 50040;
inline constexpr int DADO_CODIGO_ESTADO = 60010;
// The numbers between code and name, 60020 and 60030, are the IBGE code and the abbreviation,
// named with the editors' boxes.
inline constexpr int DADO_NOME_ESTADO = 60040;
inline constexpr int DADO_CODIGO_MUNICIPIO = 70020;
inline constexpr int DADO_NOME_MUNICIPIO = 70040;
inline constexpr int DADO_CODIGO_ENTIDADE = 80010;
inline constexpr int DADO_SIGLA_ENTIDADE = 80020;
// The same item as DADO_ESTACAO_NOME. Two case labels with these names in one switch would not
// compile, and the same holds for the other repeated numbers.
inline constexpr int DADO_NOME_ESTACAO = 90190;
// The small tables from here on share the 20000 range with the measurement records' 20010 and
// 20020, so the table of an item cannot be told from its ten thousands.
inline constexpr int DADO_CODIGO_METODO_OBTENCAO = 20100;
inline constexpr int DADO_NOME_METODO_OBTENCAO = 20110;
inline constexpr int DADO_CODIGO_MODELO_EQUIPAMENTO = 20200;
inline constexpr int DADO_NOME_MODELO_EQUIPAMENTO = 20210;
inline constexpr int DADO_CPF_OBSERVADOR = 20300;
inline constexpr int DADO_NOME_OBSERVADOR = 20310;
inline constexpr int DADO_CODIGO_TIPO_MONITORAMENTO = 20600;
// Two steps after the code, because 20610 is the abbreviation. In the next table the name is one
// step after (20700, 20710), so code + 10 is no general rule for finding a name.
inline constexpr int DADO_NOME_TIPO_MONITORAMENTO = 20620;
inline constexpr int DADO_CODIGO_TIPO_FORMA_TRANSMISSAO = 20700;
inline constexpr int DADO_NOME_TIPO_FORMA_TRANSMISSAO = 20710;
inline constexpr int DADO_CODIGO_TIPO_MARCA = 20800;
inline constexpr int DADO_NOME_TIPO_MARCA = 20810;
inline constexpr int DADO_CODIGO_TIPO_EQUIPAMENTO = 20900;
inline constexpr int DADO_NOME_TIPO_EQUIPAMENTO = 20910;

// Inventory: codes of other tables a record refers to.
inline constexpr int DADO_SUBBACIA_BACIA = 40010;
inline constexpr int DADO_RIO_BACIA = 50010;
inline constexpr int DADO_RIO_SUBBACIA = 50020;
inline constexpr int DADO_MUNICIPIO_ESTADO = 70010;
// This and the next five repeat numbers from the station record above: 90010 is also
// DADO_BACIA_CODIGO. Here the name gives the referring table first and then the one referred to.
inline constexpr int DADO_ESTACAO_BACIA = 90010;
inline constexpr int DADO_ESTACAO_RIO = 90030;
inline constexpr int DADO_ESTACAO_ESTADO = 90050;
inline constexpr int DADO_ESTACAO_MUNICIPIO = 90070;
inline constexpr int DADO_ESTACAO_RESPONSAVEL = 90090;
inline constexpr int DADO_ESTACAO_OPERADORA = 90130;

// Discharge values shown with their significant digits.
inline constexpr int DADO_VAZOES_MAXIMA = 110050;
// The number skipped between maximum and mean, 110060, is the minimum, named with the monthly
// figures.
inline constexpr int DADO_VAZOES_MEDIA = 110070;
// Closes the run that DADO_VAZAO_DIA1 opens: 110100 to 110400 takes in the 31 days, in steps of
// 10.
inline constexpr int DADO_VAZAO_DIA31 = 110400;
inline constexpr int DADO_RESUMO_VAZAO = 150050;
inline constexpr int DADO_RESUMO_AREA_MOLHADA = 150060;

// Dates, hours and years that describe a record.
inline constexpr int DADO_COTAS_HORA = 100020;
inline constexpr int DADO_VAZOES_DATA = 110010;
inline constexpr int DADO_VAZOES_HORA = 110020;
inline constexpr int DADO_CHUVAS_DATA = 120010;
inline constexpr int DADO_CLIMA_DATA = 130010;
inline constexpr int DADO_CLIMA_HORA = 130020;
inline constexpr int DADO_QUALAGUA_HORA = 140020;
inline constexpr int DADO_RESUMO_DATA = 150010;
inline constexpr int DADO_RESUMO_HORA = 150020;
inline constexpr int DADO_SEDIMENTOS_DATA = 160010;
inline constexpr int DADO_SEDIMENTOS_HORA = 160020;
// A curve holds for a period, so it has a start here and an end in DADO_CURVA_VALIDADE_FIM
// (170020) instead of one date.
inline constexpr int DADO_CURVA_VALIDADE_INICIO = 170010;
inline constexpr int DADO_PERFIL_HORA = 180020;
inline constexpr int DADO_PLANTRAB_ANO = 190010;
inline constexpr int DADO_CHUVAS2_DATA = 200010;
inline constexpr int DADO_COTAS24_DATA = 210010;
inline constexpr int DADO_CHUVAS24_DATA = 220010;
inline constexpr int DADO_MOLINETE_DATA = 240010;
inline constexpr int DADO_MOLINETE_HORA_INICIAL = 240020;
inline constexpr int DADO_ADCP_DATA = 250010;
inline constexpr int DADO_VAZOES24_DATA = 260010;

// Granulometry figure 1 (the others follow by 10).
inline constexpr int DADO_GRANULOMETRIA_MATERIAL1 = 230130;

// Further items named where a folder's columns or a finder's criteria use
// them; the last item of a kind's block closes the range of its folder's columns.
inline constexpr int DADO_PLANTRAB_RESPONSAVEL = 190020;
// The codes of this group are 20 apart because an abbreviation follows each: 190030, 190050,
// 190070 and 190090, named with the work plan.
inline constexpr int DADO_PLANTRAB_RESPONSAVEL_UNIDADE = 190040;
inline constexpr int DADO_PLANTRAB_OPERADORA = 190060;
inline constexpr int DADO_PLANTRAB_OPERADORA_UNIDADE = 190080;
inline constexpr int DADO_CURVA_VALIDADE_FIM = 170020;
inline constexpr int DADO_PLANTRAB_PONTO_OBSERVACOES = 190250;
inline constexpr int DADO_RIO_ESTADO = 50060;
inline constexpr int DADO_NOME_ENTIDADE = 80030;
inline constexpr int DADO_ESTACAO_NUM_IMAGENS = 90710;
inline constexpr int DADO_MODELO_EQUIPAMENTO_MARCA = 20220;
inline constexpr int DADO_OBSERVADOR_ID = 20560;
// The lowest number of the sheet, one step before its station code (93010). A range that starts at
// the code leaves the date out.
inline constexpr int DADO_FICHA_DATA = 93000;
inline constexpr int DADO_FICHA_DATA_ALTERACAO = 93530;
// The monitoring rows run from here to 94050 and cross a thousand, so dividing an item by 1000
// does not tell which block it is in.
inline constexpr int DADO_FICHA_MONITORAMENTO_RESPONSAVEL = 93900;
inline constexpr int DADO_FICHA_MONITORAMENTO_ID = 94050;
inline constexpr int DADO_FICHA_EQUIPAMENTO_TIPO = 94300;
inline constexpr int DADO_FICHA_EQUIPAMENTO_ID = 94400;
inline constexpr int DADO_FICHA_NIVEL_CODIGO = 95000;
inline constexpr int DADO_FICHA_NIVEL_OBSERVACAO = 95070;
// The last days and hours are written as plain numbers, not worked out from the first ones. If
// DADO_COTA_DIA1 moved, this one would have to move with it: 100100 + 10 * 30 = 100400.
inline constexpr int DADO_COTA_DIA31 = 100400;
inline constexpr int DADO_COTA_HORA23 = 210310;
inline constexpr int DADO_CHUVA_DIA31 = 120370;
// Closes both runs of readings, since reading 2 comes after reading 1: 200400 + 300 = 200700.
inline constexpr int DADO_CHUVA2_LEITURA2_DIA31 = 200700;
inline constexpr int DADO_CHUVA_HORA23 = 220290;
inline constexpr int DADO_CLIMA_DIA31 = 130410;
inline constexpr int DADO_QUALAGUA_ZOOPLANCTON_TOTAL = 141540;
inline constexpr int DADO_RESUMO_MEDIDOR_VAZAO = 150110;
// Column 24 of the passes: 250050 + 10 * 23 = 250280.
inline constexpr int DADO_ADCP_MEDICAO_OBS = 250280;
// Column 18 of the verticals: 240300 + 10 * 17 = 240470.
inline constexpr int DADO_MOLINETE_VERTICAL_TEMPO6 = 240470;
inline constexpr int DADO_SEDIMENTOS_OBSERVACOES = 160170;
// The 31st value of the suspended block: 230840 + 10 * 30 = 231140.
inline constexpr int DADO_GRANULOMETRIA_SUSP_D90 = 231140;
inline constexpr int DADO_CURVA_TABELA_VAZAO = 170170;
inline constexpr int DADO_PERFIL_PROFUNDIDADE_MEDIA = 180200;
inline constexpr int DADO_VAZAO_HORA23 = 260300;
inline constexpr int DADO_USUARIO_ID = 1000010;
// The highest number of the user block although it stands second here; a range from 1000010 to
// DADO_USUARIO_CONTA (1000080) does not take it in.
inline constexpr int DADO_USUARIO_SENHA = 1000090;
inline constexpr int DADO_USUARIO_NOME = 1000030;
inline constexpr int DADO_USUARIO_EMPRESA = 1000040;
inline constexpr int DADO_USUARIO_DEPARTAMENTO = 1000050;
inline constexpr int DADO_USUARIO_TELEFONE = 1000060;
inline constexpr int DADO_USUARIO_EMAIL = 1000070;
inline constexpr int DADO_USUARIO_CONTA = 1000080;

// ---- Water-quality sample (table QualAgua) ------------------------------------
inline constexpr int DADO_QUALAGUA_NUM_MEDICAO = 140030;
inline constexpr int DADO_QUALAGUA_POS_HORIZ_COLETA = 140040;
inline constexpr int DADO_QUALAGUA_POS_VERT_COLETA = 140050;
inline constexpr int DADO_QUALAGUA_CHOVEU = 140060;
// The last item before the parameters, which start one step on at 140080.
inline constexpr int DADO_QUALAGUA_PROFUNDIDADE = 140070;

// ---- Grain-size analysis (table Granulometria) --------------------------------
inline constexpr int DADO_GRANULOMETRIA_HORA_INICIAL = 230020;
inline constexpr int DADO_GRANULOMETRIA_HORA_FINAL = 230030;
inline constexpr int DADO_GRANULOMETRIA_COTA = 230040;
inline constexpr int DADO_GRANULOMETRIA_LARGURA = 230050;
inline constexpr int DADO_GRANULOMETRIA_TIPO_AMOSTRA = 230060;
inline constexpr int DADO_GRANULOMETRIA_TIPO_COLETA = 230070;
inline constexpr int DADO_GRANULOMETRIA_TIPO_EQUIP = 230080;
inline constexpr int DADO_GRANULOMETRIA_PROF_TOTAL = 230090;
inline constexpr int DADO_GRANULOMETRIA_ORDEM_COLETA = 230100;
inline constexpr int DADO_GRANULOMETRIA_DIST_PTO_INICIAL = 230110;
inline constexpr int DADO_GRANULOMETRIA_CHUVA_ULT48 = 230120;
// First percent finer (15,9 mm) of each material block; the block's 31
// values follow one item every 10 (MATERIAL1 is the bed block's).
inline constexpr int DADO_GRANULOMETRIA_FUNDO_PERC1 = DADO_GRANULOMETRIA_MATERIAL1;
// The bed block ends at 230130 + 300 = 230430, and the nine bedload fields below take 230440 to
// 230520. These values therefore do not follow the bed block directly.
inline constexpr int DADO_GRANULOMETRIA_ARRASTE_PERC1 = 230530;
// No fields come between this block and the bedload one, which ends at 230530 + 300 = 230830.
inline constexpr int DADO_GRANULOMETRIA_SUSP_PERC1 = 230840;
// Bedload fields.
inline constexpr int DADO_GRANULOMETRIA_ARRASTE_VAZAO = 230440;
inline constexpr int DADO_GRANULOMETRIA_ARRASTE_LARG_RIO = 230450;
inline constexpr int DADO_GRANULOMETRIA_ARRASTE_LARG_EQUIP = 230460;
inline constexpr int DADO_GRANULOMETRIA_ARRASTE_PESO_MAT = 230470;
inline constexpr int DADO_GRANULOMETRIA_ARRASTE_VEL_MEDIA = 230480;
inline constexpr int DADO_GRANULOMETRIA_ARRASTE_TEMP_AGUA = 230490;
inline constexpr int DADO_GRANULOMETRIA_ARRASTE_TEMP_AR = 230500;
inline constexpr int DADO_GRANULOMETRIA_ARRASTE_TEMPO_COLETA = 230510;
inline constexpr int DADO_GRANULOMETRIA_ARRASTE_ARRASTE = 230520;

// Reference-table editors: the boxes without a name above.
inline constexpr int DADO_RIO_JURISDICAO = 50050;
inline constexpr int DADO_ESTADO_CODIGO_IBGE = 60020;
inline constexpr int DADO_ESTADO_SIGLA = 60030;
inline constexpr int DADO_MUNICIPIO_CODIGO_IBGE = 70030;
inline constexpr int DADO_SIGLA_TIPO_MONITORAMENTO = 20610;
// Observer editor.
inline constexpr int DADO_OBSERVADOR_NASCIMENTO = 20320;
inline constexpr int DADO_OBSERVADOR_INSTRUCAO = 20330;
// The observer's items fill 20300 to 20560 without a hole, but not in this order: 20340 and 20350,
// skipped here, stand further down with the telephones, and the record's ID has the last number.
inline constexpr int DADO_OBSERVADOR_PROPRIO = 20360;
inline constexpr int DADO_OBSERVADOR_INICIO_LEITURA = 20370;
inline constexpr int DADO_OBSERVADOR_FIM_LEITURA = 20380;
inline constexpr int DADO_OBSERVADOR_CEP = 20390;
inline constexpr int DADO_OBSERVADOR_ENDERECO = 20400;
inline constexpr int DADO_OBSERVADOR_BAIRRO = 20410;
inline constexpr int DADO_OBSERVADOR_ESTADO = 20420;
// State and municipality take two items apiece, the one with NOME a step after the other: 20420
// and 20430, then 20440 and 20450.
inline constexpr int DADO_OBSERVADOR_ESTADO_NOME = 20430;
inline constexpr int DADO_OBSERVADOR_MUNICIPIO = 20440;
inline constexpr int DADO_OBSERVADOR_MUNICIPIO_NOME = 20450;
inline constexpr int DADO_OBSERVADOR_DISTANCIA = 20460;
inline constexpr int DADO_OBSERVADOR_LATITUDE = 20500;
inline constexpr int DADO_OBSERVADOR_LONGITUDE = 20510;
inline constexpr int DADO_OBSERVADOR_ALTITUDE = 20520;
inline constexpr int DADO_OBSERVADOR_METODO_ALTIMETRICO = 20530;
inline constexpr int DADO_OBSERVADOR_METODO_PLANIMETRICO = 20540;
inline constexpr int DADO_OBSERVADOR_APELIDO = 20340;
inline constexpr int DADO_OBSERVADOR_LEITURISTA = 20350;
inline constexpr int DADO_OBSERVADOR_TELEFONE_CELULAR = 20470;
inline constexpr int DADO_OBSERVADOR_TELEFONE_RESIDENCIAL = 20480;
inline constexpr int DADO_OBSERVADOR_TELEFONE_COMERCIAL = 20490;
inline constexpr int DADO_OBSERVADOR_OBSERVACAO = 20550;

// ---- Descriptive sheet: the editor's own controls ------------------------------
inline constexpr int DADO_FICHA_CODIGO = 93010;
inline constexpr int DADO_FICHA_NOVA_ESTACAO = 93020;
inline constexpr int DADO_FICHA_NOME = 93030;
inline constexpr int DADO_FICHA_ROTEIRO = 93040;
inline constexpr int DADO_FICHA_TIPO = 93050;
inline constexpr int DADO_FICHA_CURSO_DAGUA = 93070;
inline constexpr int DADO_FICHA_BACIA = 93080;
// The step before, 93090, is DADO_FICHA_SUBBACIA, named with the first sheet items. From here to
// the river name the numbers go up by 20, not 10.
inline constexpr int DADO_FICHA_ESTADO = 93100;
inline constexpr int DADO_FICHA_MUNICIPIO = 93120;
inline constexpr int DADO_FICHA_RESPONSAVEL = 93140;
inline constexpr int DADO_FICHA_OPERADORA = 93160;
inline constexpr int DADO_FICHA_RIO_NOME = 93180;
inline constexpr int DADO_FICHA_AREA_DRENAGEM = 93190;
inline constexpr int DADO_FICHA_LATITUDE = 93200;
inline constexpr int DADO_FICHA_LONGITUDE = 93210;
inline constexpr int DADO_FICHA_ALTITUDE = 93220;
inline constexpr int DADO_FICHA_METODO_ALTIMETRICO = 93230;
inline constexpr int DADO_FICHA_METODO_PLANIMETRICO = 93240;
// Out of numeric order: its place is between the type (93050) and the watercourse (93070).
inline constexpr int DADO_FICHA_CODIGO_ADICIONAL = 93060;
inline constexpr int DADO_FICHA_LANCES = 93310;
inline constexpr int DADO_FICHA_LANCES_INSTALADOS = 93320;
inline constexpr int DADO_FICHA_MARGEM = 93330;
inline constexpr int DADO_FICHA_AMPLITUDE = 93340;
inline constexpr int DADO_FICHA_TRANSBORDAMENTO_DIREITA = 93360;
inline constexpr int DADO_FICHA_TRANSBORDAMENTO_ESQUERDA = 93370;
// The low, medium and high controls: type, distance, position, description.
inline constexpr int DADO_FICHA_CONTROLE_BAIXO = 93410;
// A control takes four items in the order given above, so the next one starts 40 further on. The
// medium control's description is 93450 + 30 = 93480.
inline constexpr int DADO_FICHA_CONTROLE_MEDIO = 93450;
// Its four items end at 93520, one step before DADO_FICHA_DATA_ALTERACAO (93530); a fifth item per
// control would run into that number.
inline constexpr int DADO_FICHA_CONTROLE_ALTO = 93490;

// ---- Station record (vwEstacoes): the instruments and the networks.
inline constexpr int DADO_ESTACAO_ESCALA = 90250;  // instrument n (0 = scale) flag: + 10 * n
// Start and end alternate, hence the step of 20 against 10 for the flags. Instrument 3 has its
// flag at 90280, its start at 90420 and its end at 90430. The flags have room for n from 0 to 10,
// since n = 11 would give 90360, this very item.
inline constexpr int DADO_ESTACAO_ESCALA_INICIO = 90360;  // instrument n's period start: + 20 * n
inline constexpr int DADO_ESTACAO_ESCALA_FIM = 90370;  // instrument n's period end: + 20 * n
// The periods stop just before this: instrument 10 ends at 90370 + 200 = 90570.
inline constexpr int DADO_ESTACAO_REDE_BASICA = 90580;
inline constexpr int DADO_ESTACAO_REDE_ENERGETICA = 90590;
inline constexpr int DADO_ESTACAO_REDE_NAVEGACAO = 90600;
inline constexpr int DADO_ESTACAO_REDE_CURSO_DAGUA = 90610;
inline constexpr int DADO_ESTACAO_REDE_ESTRATEGICA = 90620;
inline constexpr int DADO_ESTACAO_REDE_CAPTACAO = 90630;
inline constexpr int DADO_ESTACAO_REDE_SEDIMENTOS = 90640;
inline constexpr int DADO_ESTACAO_REDE_QUALAGUA = 90650;
inline constexpr int DADO_ESTACAO_REDE_CLASSE_VAZAO = 90660;

// ---- Descriptive sheet: the yes/no keys of its sections.
inline constexpr int DADO_FICHA_SECAO_REGUA_EXISTE = 93300;
// The keys are not side by side: the gauge section's fields (93310 to 93370) lie between its own
// key, 93300, and this one.
inline constexpr int DADO_FICHA_REFERENCIA_NIVEL_EXISTE = 93380;
inline constexpr int DADO_FICHA_SECAO_MEDICAO_EXISTE = 93390;
inline constexpr int DADO_FICHA_SECAO_CONTROLE_EXISTE = 93400;

// ---- Descriptive sheet: the stored sub-rows (monitoring, level references, measuring sections, pictures).
inline constexpr int DADO_FICHA_MONITORAMENTO_LATITUDE = 94000;
inline constexpr int DADO_FICHA_MONITORAMENTO_LONGITUDE = 94010;
inline constexpr int DADO_FICHA_MONITORAMENTO_METODO_ALTIMETRICO = 94030;
inline constexpr int DADO_FICHA_MONITORAMENTO_METODO_PLANIMETRICO = 94040;
// The rows of level references start one step earlier, at DADO_FICHA_NIVEL_CODIGO (95000).
inline constexpr int DADO_FICHA_NIVEL_RN = 95010;
inline constexpr int DADO_FICHA_NIVEL_COTA = 95020;
inline constexpr int DADO_FICHA_NIVEL_ESTABILIDADE = 95030;
inline constexpr int DADO_FICHA_NIVEL_ALTITUDE = 95040;
inline constexpr int DADO_FICHA_NIVEL_METODO_ALTIMETRICO = 95050;
inline constexpr int DADO_FICHA_NIVEL_DESCRICAO = 95060;
inline constexpr int DADO_FICHA_SECAO_DISTANCIA_REGUA = 95310;
inline constexpr int DADO_FICHA_SECAO_LOCALIZACAO = 95320;
inline constexpr int DADO_FICHA_SECAO_TRAVESSIA = 95330;
inline constexpr int DADO_FICHA_SECAO_DISTANCIA_PIPF = 95340;
inline constexpr int DADO_FICHA_SECAO_NATUREZA_LEITO = 95350;
inline constexpr int DADO_FICHA_SECAO_PROCESSO_MEDICAO = 95360;
inline constexpr int DADO_FICHA_SECAO_OBSERVACAO = 95370;
inline constexpr int DADO_FICHA_SECAO_REGIME = 95380;
inline constexpr int DADO_FICHA_SECAO_CONFORMACAO = 95390;
inline constexpr int DADO_FICHA_SECAO_FUNDO = 95400;
inline constexpr int DADO_FICHA_SECAO_DIREITA_NATUREZA = 95410;
inline constexpr int DADO_FICHA_SECAO_DIREITA_VEGETACAO = 95420;
inline constexpr int DADO_FICHA_SECAO_DIREITA_INCLINACAO = 95430;
// The left bank repeats the right bank's three items 30 further on: vegetation is 95420 on the
// right and 95450 on the left.
inline constexpr int DADO_FICHA_SECAO_ESQUERDA_NATUREZA = 95440;
inline constexpr int DADO_FICHA_SECAO_ESQUERDA_VEGETACAO = 95450;
inline constexpr int DADO_FICHA_SECAO_ESQUERDA_INCLINACAO = 95460;
// The sheet's pictures have items of their own, apart from those of the record pictures (3000010
// onwards).
inline constexpr int DADO_FICHA_IMAGEM_ID = 96000;
inline constexpr int DADO_FICHA_IMAGEM_TIPO = 96010;
inline constexpr int DADO_FICHA_IMAGEM_RESPONSAVEL = 96020;
inline constexpr int DADO_FICHA_IMAGEM_DATA = 96030;
inline constexpr int DADO_FICHA_IMAGEM_DESCRICAO = 96040;

// ---- The monthly figures of the daily series (Cotas, Vazoes, Chuvas, Clima).
inline constexpr int DADO_COTAS_MAXIMA = 100050;
inline constexpr int DADO_COTAS_MINIMA = 100060;
inline constexpr int DADO_COTAS_MEDIA = 100070;
inline constexpr int DADO_COTAS_DIA_MAXIMA = 100080;
inline constexpr int DADO_COTAS_DIA_MINIMA = 100090;
// The five discharge figures keep the order of the stage ones, 10000 higher: the minimum is 100060
// there and 110060 here. Maximum and mean are named further up, with the values shown by
// significant digits.
inline constexpr int DADO_VAZOES_MINIMA = 110060;
inline constexpr int DADO_VAZOES_DIA_MAXIMA = 110080;
inline constexpr int DADO_VAZOES_DIA_MINIMA = 110090;
inline constexpr int DADO_CHUVAS_MAXIMA = 120030;
// Rain has a total and a count of rainy days where stage has a minimum and a mean, so the 10000
// shift does not carry over to it.
inline constexpr int DADO_CHUVAS_TOTAL = 120040;
inline constexpr int DADO_CHUVAS_DIA_MAXIMA = 120050;
inline constexpr int DADO_CHUVAS_DIAS_DE_CHUVA = 120060;
// Climate has both the mean of stage and the total and rainy days of rain. These seven figures
// push its first day to 130110.
inline constexpr int DADO_CLIMA_MAXIMA = 130040;
inline constexpr int DADO_CLIMA_MINIMA = 130050;
inline constexpr int DADO_CLIMA_MEDIA = 130060;
inline constexpr int DADO_CLIMA_TOTAL = 130070;
inline constexpr int DADO_CLIMA_DIA_MAXIMA = 130080;
inline constexpr int DADO_CLIMA_DIA_MINIMA = 130090;
inline constexpr int DADO_CLIMA_DIAS_DE_CHUVA = 130100;

// ---- Discharge summary (ResumoDescarga).
inline constexpr int DADO_RESUMO_NUM_MEDICAO = 150030;
inline constexpr int DADO_RESUMO_COTA = 150040;
// Discharge and wetted area, 150050 and 150060, come between stage and width and are named further
// up.
inline constexpr int DADO_RESUMO_LARGURA = 150070;
inline constexpr int DADO_RESUMO_VEL_MEDIA = 150080;
inline constexpr int DADO_RESUMO_PROFUNDIDADE = 150090;
inline constexpr int DADO_RESUMO_TECNICO = 150100;

// ---- Sediment summary (Sedimentos).
inline constexpr int DADO_SEDIMENTOS_NUM_MEDICAO = 160030;
// The three items with LIQ are separate from the record's own date, hour and number (160010 to
// 160030).
inline constexpr int DADO_SEDIMENTOS_DATA_LIQ = 160040;
inline constexpr int DADO_SEDIMENTOS_HORA_LIQ = 160050;
inline constexpr int DADO_SEDIMENTOS_NUM_MEDICAO_LIQ = 160060;
inline constexpr int DADO_SEDIMENTOS_COTA = 160070;
inline constexpr int DADO_SEDIMENTOS_VAZAO = 160080;
inline constexpr int DADO_SEDIMENTOS_AREA_MOLHADA = 160090;
inline constexpr int DADO_SEDIMENTOS_LARGURA = 160100;
inline constexpr int DADO_SEDIMENTOS_VEL_MEDIA = 160110;
inline constexpr int DADO_SEDIMENTOS_CONCENTRACAO = 160120;
inline constexpr int DADO_SEDIMENTOS_COTA_MEDICAO = 160130;
inline constexpr int DADO_SEDIMENTOS_TEMPERATURA_AGUA = 160140;
inline constexpr int DADO_SEDIMENTOS_CONCENTRACAO_EXTRA = 160150;
inline constexpr int DADO_SEDIMENTOS_CONDUTIVIDADE = 160160;

// ---- Rating curve (CurvaDescarga).
inline constexpr int DADO_CURVA_TIPO = 170050;
inline constexpr int DADO_CURVA_NUMERO = 170060;
inline constexpr int DADO_CURVA_TIPO_EQUACAO = 170070;
inline constexpr int DADO_CURVA_COEF_A = 170080;
inline constexpr int DADO_CURVA_COEF_H0 = 170090;
inline constexpr int DADO_CURVA_COEF_N = 170100;
inline constexpr int DADO_CURVA_COEF_A0 = 170110;
inline constexpr int DADO_CURVA_COEF_A1 = 170120;
inline constexpr int DADO_CURVA_COEF_A2 = 170130;
inline constexpr int DADO_CURVA_COEF_A3 = 170140;
// The step after this, 170160, has no name here; the curve's last named item is
// DADO_CURVA_TABELA_VAZAO (170170).
inline constexpr int DADO_CURVA_PASSO_COTA = 170150;

// ---- Cross section (PerfilTransversal and its verticals).
inline constexpr int DADO_PERFIL_NUM_LEVANTAMENTO = 180030;
inline constexpr int DADO_PERFIL_TIPO_SECAO = 180040;
inline constexpr int DADO_PERFIL_DISTANCIA_PIPF = 180060;
inline constexpr int DADO_PERFIL_X_MAXIMO = 180070;
inline constexpr int DADO_PERFIL_X_MINIMO = 180080;
inline constexpr int DADO_PERFIL_Y_MAXIMO = 180090;
inline constexpr int DADO_PERFIL_Y_MINIMO = 180100;
inline constexpr int DADO_PERFIL_OBSERVACOES = 180110;
inline constexpr int DADO_PERFIL_VERTICAL_DISTANCIA = 180120;
inline constexpr int DADO_PERFIL_VERTICAL_COTA = 180130;
inline constexpr int DADO_PERFIL_PASSO_COTA = 180140;

// ---- Work plan (PlanTrab and its points).
inline constexpr int DADO_PLANTRAB_RESPONSAVEL_CODIGO = DADO_PLANTRAB_RESPONSAVEL;
inline constexpr int DADO_PLANTRAB_RESPONSAVEL_SIGLA = 190030;
inline constexpr int DADO_PLANTRAB_RESPONSAVEL_UNIDADE_SIGLA = 190050;
// Defined through the other name instead of a repeated number, so the two cannot drift apart.
inline constexpr int DADO_PLANTRAB_OPERADORA_CODIGO = DADO_PLANTRAB_OPERADORA;
inline constexpr int DADO_PLANTRAB_OPERADORA_SIGLA = 190070;
inline constexpr int DADO_PLANTRAB_OPERADORA_UNIDADE_SIGLA = 190090;
inline constexpr int DADO_PLANTRAB_ROTEIRO = 190100;
inline constexpr int DADO_PLANTRAB_CODIGO_FLU = 190110;
inline constexpr int DADO_PLANTRAB_CODIGO_PLU = 190120;
inline constexpr int DADO_PLANTRAB_COLETA_FLU = 190130;
inline constexpr int DADO_PLANTRAB_COLETA_PLU = 190140;
inline constexpr int DADO_PLANTRAB_NUM_VISITAS = 190150;
// The numbers jump here from 190150 to 190220, so the items of the plan cannot be walked by name
// in single steps of 10.
inline constexpr int DADO_PLANTRAB_MED_EXTRAS_MENOR = 190220;
inline constexpr int DADO_PLANTRAB_MED_EXTRAS_MAIOR = 190230;
inline constexpr int DADO_PLANTRAB_MES_VISITA = 190240;
inline constexpr int DADO_PLANTRAB_OBSERVACOES = DADO_PLANTRAB_PONTO_OBSERVACOES;

// ---- Two-reading rainfall (Chuvas2) and the hourly series (Cotas24, Chuvas24, Vazoes24).
inline constexpr int DADO_CHUVAS2_HORA1 = 200020;
inline constexpr int DADO_CHUVAS2_HORA2 = 200030;
inline constexpr int DADO_CHUVAS2_ORIGEM = 200040;
inline constexpr int DADO_CHUVAS2_MAXIMA = 200050;
inline constexpr int DADO_CHUVAS2_TOTAL = 200060;
inline constexpr int DADO_CHUVAS2_DIA_MAXIMA = 200070;
inline constexpr int DADO_CHUVAS2_DIAS_DE_CHUVA = 200080;
inline constexpr int DADO_COTAS24_ORIGEM = 210020;
inline constexpr int DADO_COTAS24_MAXIMA = 210030;
inline constexpr int DADO_COTAS24_MINIMA = 210040;
inline constexpr int DADO_COTAS24_MEDIA = 210050;
inline constexpr int DADO_COTAS24_HORA_MAXIMA = 210060;
inline constexpr int DADO_COTAS24_HORA_MINIMA = 210070;
// With no minimum or mean, hourly rain reaches hour 0 at 220060, two steps sooner than stage does
// at 210080.
inline constexpr int DADO_CHUVAS24_ORIGEM = 220020;
inline constexpr int DADO_CHUVAS24_MAXIMA = 220030;
inline constexpr int DADO_CHUVAS24_TOTAL = 220040;
inline constexpr int DADO_CHUVAS24_HORA_MAXIMA = 220050;
// Hourly discharge has no origin item, so its maximum directly follows the date: 260020, against
// 210030 for stage and 220030 for rain.
inline constexpr int DADO_VAZOES24_MAXIMA = 260020;
inline constexpr int DADO_VAZOES24_MINIMA = 260030;
inline constexpr int DADO_VAZOES24_MEDIA = 260040;
inline constexpr int DADO_VAZOES24_HORA_MAXIMA = 260050;
inline constexpr int DADO_VAZOES24_HORA_MINIMA = 260060;

// ---- Current-meter discharge measurement (MedDescMolinete and its verticals).
inline constexpr int DADO_MOLINETE_HORA_FINAL = 240030;
inline constexpr int DADO_MOLINETE_SM = 240040;
inline constexpr int DADO_MOLINETE_COTA_INICIAL = 240050;
inline constexpr int DADO_MOLINETE_COTA_FINAL = 240060;
inline constexpr int DADO_MOLINETE_DELTA = 240070;
inline constexpr int DADO_MOLINETE_LASTRO = 240080;
inline constexpr int DADO_MOLINETE_MARGEM_INICIAL = 240090;
inline constexpr int DADO_MOLINETE_TIPO_MEDICAO = 240100;
inline constexpr int DADO_MOLINETE_EQUIPE = 240110;
inline constexpr int DADO_MOLINETE_NUM_VERTICAIS = 240120;
inline constexpr int DADO_MOLINETE_PRIM_DIST = 240130;
inline constexpr int DADO_MOLINETE_VARIACAO = 240140;
inline constexpr int DADO_MOLINETE_TEMPO_CONST = 240150;
inline constexpr int DADO_MOLINETE_PINA = 240160;
inline constexpr int DADO_MOLINETE_NAPF = 240170;
inline constexpr int DADO_MOLINETE_METODO_CALCULO = 240180;
inline constexpr int DADO_MOLINETE_LIMITE_INF = 240190;
inline constexpr int DADO_MOLINETE_LIMITE_SUP = 240200;
inline constexpr int DADO_MOLINETE_A1 = 240210;
inline constexpr int DADO_MOLINETE_B1 = 240220;
inline constexpr int DADO_MOLINETE_A2 = 240230;
inline constexpr int DADO_MOLINETE_B2 = 240240;
inline constexpr int DADO_MOLINETE_A3 = 240250;
inline constexpr int DADO_MOLINETE_B3 = 240260;
inline constexpr int DADO_MOLINETE_INFO_MOLINETE = 240270;
inline constexpr int DADO_MOLINETE_ROT_TOQUE = 240280;
// The last item of the measurement itself; the columns of its verticals start at the next number,
// 240300.
inline constexpr int DADO_MOLINETE_AFERIDO = 240290;
// The verticals' first column ("Vert. - #"); column c: + 10 * (c - 1).
inline constexpr int DADO_MOLINETE_VERTICAL1 = 240300;

// ---- Acoustic (ADCP) discharge measurement (MedDescADCP and its passes).
inline constexpr int DADO_ADCP_SECAO_MEDICAO = 250020;
inline constexpr int DADO_ADCP_SECAO_REGUA = 250030;
// The last item before the passes, whose first column is one step on, at 250050.
inline constexpr int DADO_ADCP_NUM_MEDICOES = 250040;
// The passes' first column ("Med. - #"); column c: + 10 * (c - 1).
inline constexpr int DADO_ADCP_MEDICAO1 = 250050;
