#pragma once
// Numbers of the data dictionary's items (METADADOS, see core/MetaDados.h)
// that the code reads by number, named after the item.

// ---- Item numbers of repeated values ---------------------------------------
// Value of day d (1 to 31) of a monthly series: first + 10 * (d - 1).
inline constexpr int DADO_COTA_DIA1 = 100100;
inline constexpr int DADO_VAZAO_DIA1 = 110100;
inline constexpr int DADO_CHUVA_DIA1 = 120070;
inline constexpr int DADO_CLIMA_DIA1 = 130110;
inline constexpr int DADO_CHUVA2_LEITURA1_DIA1 = 200090;
inline constexpr int DADO_CHUVA2_LEITURA2_DIA1 = 200400;
// Value of hour h (0 to 23) of an hourly series: first + 10 * h.
inline constexpr int DADO_COTA_HORA0 = 210080;
inline constexpr int DADO_CHUVA_HORA0 = 220060;
inline constexpr int DADO_VAZAO_HORA0 = 260070;
// Water-quality parameter n (1 to 147): first + 10 * (n - 1).
inline constexpr int DADO_QUALAGUA_PARAMETRO1 = 140080;
inline constexpr int NUM_PARAMETROS_QUALAGUA = 147;

// Every record table.
inline constexpr int DADO_REGISTRO_ID = 10010;
inline constexpr int DADO_AREA = 10020;  // "Pasta": the storage area (AREA_*), field Importado
inline constexpr int DADO_TEMPORARIO = 10030;
inline constexpr int DADO_REMOVIDO = 10040;
inline constexpr int DADO_REPETIDO = 10050;  // field ImportadoRepetido

// Table Imagem (the record pictures).
inline constexpr int DADO_IMAGEM_ID = 3000010;
inline constexpr int DADO_IMAGEM_REGISTRO_ID = 3000020;
inline constexpr int DADO_IMAGEM_NOME = 3000040;

// Every measurement record table.
inline constexpr int DADO_ESTACAO_CODIGO = 20010;
inline constexpr int DADO_NIVEL_CONSISTENCIA = 20020;

// Station inventory (vwEstacoes).
inline constexpr int DADO_SUBBACIA_CODIGO = 90020;
inline constexpr int DADO_ESTACAO_INVENTARIO = 90180;  // the station's own code
inline constexpr int DADO_AREA_DRENAGEM = 90240;

// The station record (vwEstacoes), as its editor reads it.
inline constexpr int DADO_BACIA_CODIGO = 90010;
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
inline constexpr int DADO_CODIGO_SUBBACIA = 40020;
inline constexpr int DADO_NOME_SUBBACIA = 40030;
inline constexpr int DADO_CODIGO_RIO = 50030;
inline constexpr int DADO_NOME_RIO = 50040;
inline constexpr int DADO_CODIGO_ESTADO = 60010;
inline constexpr int DADO_NOME_ESTADO = 60040;
inline constexpr int DADO_CODIGO_MUNICIPIO = 70020;
inline constexpr int DADO_NOME_MUNICIPIO = 70040;
inline constexpr int DADO_CODIGO_ENTIDADE = 80010;
inline constexpr int DADO_SIGLA_ENTIDADE = 80020;
inline constexpr int DADO_NOME_ESTACAO = 90190;
inline constexpr int DADO_CODIGO_METODO_OBTENCAO = 20100;
inline constexpr int DADO_NOME_METODO_OBTENCAO = 20110;
inline constexpr int DADO_CODIGO_MODELO_EQUIPAMENTO = 20200;
inline constexpr int DADO_NOME_MODELO_EQUIPAMENTO = 20210;
inline constexpr int DADO_CPF_OBSERVADOR = 20300;
inline constexpr int DADO_NOME_OBSERVADOR = 20310;
inline constexpr int DADO_CODIGO_TIPO_MONITORAMENTO = 20600;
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
inline constexpr int DADO_ESTACAO_BACIA = 90010;
inline constexpr int DADO_ESTACAO_RIO = 90030;
inline constexpr int DADO_ESTACAO_ESTADO = 90050;
inline constexpr int DADO_ESTACAO_MUNICIPIO = 90070;
inline constexpr int DADO_ESTACAO_RESPONSAVEL = 90090;
inline constexpr int DADO_ESTACAO_OPERADORA = 90130;

// Discharge values shown with their significant digits.
inline constexpr int DADO_VAZOES_MAXIMA = 110050;
inline constexpr int DADO_VAZOES_MEDIA = 110070;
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
inline constexpr int DADO_FICHA_DATA = 93000;
inline constexpr int DADO_FICHA_DATA_ALTERACAO = 93530;
inline constexpr int DADO_FICHA_MONITORAMENTO_RESPONSAVEL = 93900;
inline constexpr int DADO_FICHA_MONITORAMENTO_ID = 94050;
inline constexpr int DADO_FICHA_EQUIPAMENTO_TIPO = 94300;
inline constexpr int DADO_FICHA_EQUIPAMENTO_ID = 94400;
inline constexpr int DADO_FICHA_NIVEL_CODIGO = 95000;
inline constexpr int DADO_FICHA_NIVEL_OBSERVACAO = 95070;
inline constexpr int DADO_FICHA_NIVEL_DESCRICAO = 95060;
inline constexpr int DADO_FICHA_IMAGEM_RESPONSAVEL = 96020;
inline constexpr int DADO_FICHA_IMAGEM_DESCRICAO = 96040;
inline constexpr int DADO_COTA_DIA31 = 100400;
inline constexpr int DADO_COTA_HORA23 = 210310;
inline constexpr int DADO_CHUVA_DIA31 = 120370;
inline constexpr int DADO_CHUVA2_LEITURA2_DIA31 = 200700;
inline constexpr int DADO_CHUVA_HORA23 = 220290;
inline constexpr int DADO_CLIMA_DIA31 = 130410;
inline constexpr int DADO_QUALAGUA_ZOOPLANCTON_TOTAL = 141540;
inline constexpr int DADO_RESUMO_MEDIDOR_VAZAO = 150110;
inline constexpr int DADO_ADCP_MEDICAO_OBS = 250280;
inline constexpr int DADO_MOLINETE_VERTICAL_TEMPO6 = 240470;
inline constexpr int DADO_SEDIMENTOS_OBSERVACOES = 160170;
inline constexpr int DADO_GRANULOMETRIA_SUSP_D90 = 231140;
inline constexpr int DADO_CURVA_TABELA_VAZAO = 170170;
inline constexpr int DADO_PERFIL_PROFUNDIDADE_MEDIA = 180200;
inline constexpr int DADO_VAZAO_HORA23 = 260300;
inline constexpr int DADO_USUARIO_ID = 1000010;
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
inline constexpr int DADO_GRANULOMETRIA_ARRASTE_PERC1 = 230530;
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
inline constexpr int DADO_OBSERVADOR_PROPRIO = 20360;
inline constexpr int DADO_OBSERVADOR_INICIO_LEITURA = 20370;
inline constexpr int DADO_OBSERVADOR_FIM_LEITURA = 20380;
inline constexpr int DADO_OBSERVADOR_CEP = 20390;
inline constexpr int DADO_OBSERVADOR_ENDERECO = 20400;
inline constexpr int DADO_OBSERVADOR_BAIRRO = 20410;
inline constexpr int DADO_OBSERVADOR_ESTADO = 20420;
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
inline constexpr int DADO_FICHA_CODIGO_ADICIONAL = 93060;
inline constexpr int DADO_FICHA_LANCES = 93310;
inline constexpr int DADO_FICHA_LANCES_INSTALADOS = 93320;
inline constexpr int DADO_FICHA_MARGEM = 93330;
inline constexpr int DADO_FICHA_AMPLITUDE = 93340;
inline constexpr int DADO_FICHA_TRANSBORDAMENTO_DIREITA = 93360;
inline constexpr int DADO_FICHA_TRANSBORDAMENTO_ESQUERDA = 93370;
// The low, medium and high controls: type, distance, position, description.
inline constexpr int DADO_FICHA_CONTROLE_BAIXO = 93410;
inline constexpr int DADO_FICHA_CONTROLE_MEDIO = 93450;
inline constexpr int DADO_FICHA_CONTROLE_ALTO = 93490;
