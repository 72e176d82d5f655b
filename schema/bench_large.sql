-- Large database for benchmarks, loaded instead of the demo data: 30 000 more
-- diagnosis codes, 5 000 patients, 100 000 visits with their diagnoses and
-- 20 000 registered cases with foods and specimens, over 2026.  Every id starts
-- at 10000000, far above what the sequences hand out.  Values are drawn from
-- fixed hashes of the row number, so every load gives the same database.

-- Row numbers with eight independent hashes each (a multiplicative step, then
-- squared modulo 2^31-1 to break its regularity); every generated table reads
-- its random choices from here.
create temp table bench_n (k integer primary key, h1, h2, h3, h4, h5, h6, h7, h8);
with recursive c(k) as (select 1 union all select k + 1 from c where k < 100000)
insert into bench_n
select k,
  (k * 1654435761 + 977) % 2147483647,
  (k * 1246822519 + 1954) % 2147483647,
  (k * 1266489917 + 2931) % 2147483647,
  (k * 668265263 + 3908) % 2147483647,
  (k * 374761393 + 4885) % 2147483647,
  (k * 1323198485 + 5862) % 2147483647,
  (k * 869860233 + 6839) % 2147483647,
  (k * 1500450271 + 7816) % 2147483647
from c;
update bench_n set h1 = (h1 * h1 + k) % 2147483647,
  h2 = (h2 * h2 + k) % 2147483647,
  h3 = (h3 * h3 + k) % 2147483647,
  h4 = (h4 * h4 + k) % 2147483647,
  h5 = (h5 * h5 + k) % 2147483647,
  h6 = (h6 * h6 + k) % 2147483647,
  h7 = (h7 * h7 + k) % 2147483647,
  h8 = (h8 * h8 + k) % 2147483647;

-- Words that diagnosis names are made of, with their pinyin and wubi initials.
create temp table bench_qual (i integer primary key, w, py, wb);
insert into bench_qual values
  (0, '急性', 'jx', 'qn'),
  (1, '慢性', 'mx', 'nn'),
  (2, '亚急性', 'yjx', 'gqn'),
  (3, '复发性', 'ffx', 'tnn'),
  (4, '先天性', 'xtx', 'tgn'),
  (5, '继发性', 'jfx', 'xnn'),
  (6, '原发性', 'yfx', 'dnn'),
  (7, '节段性', 'jdx', 'awn'),
  (8, '弥漫性', 'mmx', 'xin'),
  (9, '获得性', 'hdx', 'atn'),
  (10, '多发性', 'dfx', 'qnn'),
  (11, '特发性', 'tfx', 'tnn'),
  (12, '创伤性', 'csx', 'wwn'),
  (13, '感染性', 'grx', 'din'),
  (14, '药物性', 'ywx', 'atn'),
  (15, '酒精性', 'jjx', 'ion'),
  (16, '过敏性', 'gmx', 'ftn'),
  (17, '出血性', 'cxx', 'btn'),
  (18, '阻塞性', 'zsx', 'bpn'),
  (19, '糜烂性', 'mlx', 'yon'),
  (20, '萎缩性', 'wsx', 'axn'),
  (21, '增生性', 'zsx', 'ftn'),
  (22, '化脓性', 'hnx', 'wen'),
  (23, '结核性', 'jhx', 'xsn'),
  (24, '病毒性', 'bdx', 'ugn'),
  (25, '细菌性', 'xjx', 'xan'),
  (26, '真菌性', 'zjx', 'fan'),
  (27, '反流性', 'flx', 'rin'),
  (28, '缺血性', 'qxx', 'rtn'),
  (29, '中毒性', 'zdx', 'kgn'),
  (30, '放射性', 'fsx', 'ytn'),
  (31, '免疫性', 'myx', 'qun'),
  (32, '遗传性', 'ycx', 'kwn'),
  (33, '退行性', 'txx', 'vtn'),
  (34, '梗阻性', 'gzx', 'sbn'),
  (35, '功能性', 'gnx', 'acn'),
  (36, '代谢性', 'dxx', 'wyn'),
  (37, '营养性', 'yyx', 'aun'),
  (38, '老年性', 'lnx', 'frn'),
  (39, '妊娠期', 'rsq', 'vva'),
  (40, '新生儿', 'xse', 'utq'),
  (41, '儿童', 'et', 'qu'),
  (42, '产后', 'ch', 'ur'),
  (43, '术后', 'sh', 'sr'),
  (44, '良性', 'lx', 'yn'),
  (45, '恶性', 'ex', 'gn'),
  (46, '单纯性', 'dcx', 'uxn'),
  (47, '混合性', 'hhx', 'iwn'),
  (48, '坏死性', 'hsx', 'fgn'),
  (49, '肉芽肿性', 'ryzx', 'maen'),
  (50, '非特异性', 'ftyx', 'dtnn'),
  (51, '间质性', 'jzx', 'urn'),
  (52, '阵发性', 'zfx', 'bnn'),
  (53, '长期', 'cq', 'ta'),
  (54, '迟发性', 'cfx', 'nnn'),
  (55, '钙化性', 'ghx', 'qwn'),
  (56, '纤维性', 'xwx', 'xxn'),
  (57, '囊性', 'nx', 'gn'),
  (58, '浸润性', 'jrx', 'iin'),
  (59, '溃疡性', 'kyx', 'iun');

create temp table bench_site (i integer primary key, w, py, wb);
insert into bench_site values
  (0, '胃', 'w', 'l'),
  (1, '十二指肠', 'sezc', 'ffre'),
  (2, '小肠', 'xc', 'ie'),
  (3, '结肠', 'jc', 'xe'),
  (4, '直肠', 'zc', 'fe'),
  (5, '肛门', 'gm', 'eu'),
  (6, '食管', 'sg', 'wt'),
  (7, '肝', 'g', 'e'),
  (8, '胆囊', 'dn', 'eg'),
  (9, '胆管', 'dg', 'et'),
  (10, '胰腺', 'yx', 'ee'),
  (11, '脾', 'p', 'e'),
  (12, '腹膜', 'fm', 'ee'),
  (13, '阑尾', 'lw', 'un'),
  (14, '肺', 'f', 'e'),
  (15, '支气管', 'zqg', 'frt'),
  (16, '气管', 'qg', 'rt'),
  (17, '胸膜', 'xm', 'ee'),
  (18, '鼻', 'b', 't'),
  (19, '鼻窦', 'bd', 'tp'),
  (20, '咽', 'y', 'k'),
  (21, '喉', 'h', 'k'),
  (22, '扁桃体', 'btt', 'ysw'),
  (23, '心', 'x', 'n'),
  (24, '心包', 'xb', 'nq'),
  (25, '心肌', 'xj', 'ne'),
  (26, '冠状动脉', 'gzdm', 'pufe'),
  (27, '主动脉', 'zdm', 'yfe'),
  (28, '浅静脉', 'qjm', 'ige'),
  (29, '动脉', 'dm', 'fe'),
  (30, '淋巴结', 'lbj', 'icx'),
  (31, '脑', 'n', 'e'),
  (32, '脊髓', 'js', 'im'),
  (33, '神经', 'sj', 'px'),
  (34, '面神经', 'msj', 'dpx'),
  (35, '三叉神经', 'scsj', 'dcpx'),
  (36, '眼', 'y', 'h'),
  (37, '角膜', 'jm', 'qe'),
  (38, '结膜', 'jm', 'xe'),
  (39, '视网膜', 'swm', 'pme'),
  (40, '晶体', 'jt', 'jw'),
  (41, '耳', 'e', 'b'),
  (42, '中耳', 'ze', 'kb'),
  (43, '内耳', 'ne', 'mb'),
  (44, '口腔', 'kq', 'ke'),
  (45, '牙龈', 'yy', 'ah'),
  (46, '牙', 'y', 'a'),
  (47, '舌', 's', 't'),
  (48, '唾液腺', 'tyx', 'kie'),
  (49, '甲状腺', 'jzx', 'lue'),
  (50, '肾上腺', 'ssx', 'jhe'),
  (51, '乳腺', 'rx', 'ee'),
  (52, '肾', 's', 'j'),
  (53, '输尿管', 'sng', 'lnt'),
  (54, '膀胱', 'pg', 'ee'),
  (55, '尿道', 'nd', 'nu'),
  (56, '前列腺', 'qlx', 'uge'),
  (57, '睾丸', 'gw', 'tv'),
  (58, '子宫', 'zg', 'bp'),
  (59, '卵巢', 'lc', 'qv'),
  (60, '输卵管', 'slg', 'lqt'),
  (61, '阴道', 'yd', 'bu'),
  (62, '皮肤', 'pf', 'he'),
  (63, '头皮', 'tp', 'uh'),
  (64, '骨', 'g', 'm'),
  (65, '关节', 'gj', 'ua'),
  (66, '膝关节', 'xgj', 'eua'),
  (67, '髋关节', 'kgj', 'mua'),
  (68, '肩关节', 'jgj', 'yua'),
  (69, '腰椎', 'yz', 'es'),
  (70, '颈部', 'jb', 'cu'),
  (71, '胸椎', 'xz', 'es'),
  (72, '肌肉', 'jr', 'em'),
  (73, '肌腱', 'jj', 'ee'),
  (74, '腱鞘', 'jq', 'ea'),
  (75, '血管', 'xg', 'tt'),
  (76, '股骨', 'gg', 'em'),
  (77, '胫骨', 'jg', 'em'),
  (78, '肋骨', 'lg', 'em'),
  (79, '锁骨', 'sg', 'qm');

create temp table bench_cond (i integer primary key, w, py, wb);
insert into bench_cond values
  (0, '炎', 'y', 'o'),
  (1, '囊肿', 'nz', 'ge'),
  (2, '结石', 'js', 'xd'),
  (3, '息肉', 'xr', 'tm'),
  (4, '溃疡', 'ky', 'iu'),
  (5, '良性肿瘤', 'lxzl', 'yneu'),
  (6, '恶性肿瘤', 'exzl', 'gneu'),
  (7, '出血', 'cx', 'bt'),
  (8, '损伤', 'ss', 'rw'),
  (9, '狭窄', 'xz', 'qp'),
  (10, '梗阻', 'gz', 'sb'),
  (11, '畸形', 'jx', 'lg'),
  (12, '功能障碍', 'gnza', 'acbd'),
  (13, '脓肿', 'nz', 'ee'),
  (14, '坏死', 'hs', 'fg'),
  (15, '纤维化', 'xwh', 'xxw'),
  (16, '钙化', 'gh', 'qw'),
  (17, '萎缩', 'ws', 'ax'),
  (18, '增生', 'zs', 'ft'),
  (19, '扩张', 'kz', 'rx'),
  (20, '穿孔', 'ck', 'pb'),
  (21, '瘘', 'l', 'u'),
  (22, '粘连', 'nl', 'ol'),
  (23, '水肿', 'sz', 'ie'),
  (24, '积液', 'jy', 'ti'),
  (25, '综合征', 'zhz', 'xwt'),
  (26, '疼痛', 'tt', 'uu'),
  (27, '感染', 'gr', 'di'),
  (28, '发育不良', 'fybl', 'nygy'),
  (29, '病变', 'bb', 'uy'),
  (30, '异物', 'yw', 'nt'),
  (31, '结核', 'jh', 'xs');

create temp table bench_suffix (i integer primary key, w, py, wb);
insert into bench_suffix values
  (0, '伴出血', 'bcx', 'wbt'),
  (1, '伴感染', 'bgr', 'wdi'),
  (2, '伴梗阻', 'bgz', 'wsb'),
  (3, '未特指', 'wtz', 'ftr'),
  (4, '术后', 'sh', 'sr'),
  (5, '复发', 'ff', 'tn'),
  (6, '双侧', 'sc', 'cw'),
  (7, '左侧', 'zc', 'dw'),
  (8, '右侧', 'yc', 'dw'),
  (9, '早期', 'zq', 'ja'),
  (10, '晚期', 'wq', 'ja'),
  (11, '伴并发症', 'bbfz', 'wunu'),
  (12, '不伴并发症', 'bbbfz', 'gwunu');

create temp table bench_agent (i integer primary key, w, py, wb);
insert into bench_agent values
  (0, '副溶血性弧菌', 'frxxhj', 'gitnxa'),
  (1, '沙门菌', 'smj', 'iua'),
  (2, '志贺菌', 'zhj', 'fla'),
  (3, '金黄色葡萄球菌', 'jhsptqj', 'qaqaaga'),
  (4, '蜡样芽孢杆菌', 'lyybgj', 'jsabsa'),
  (5, '诺如病毒', 'nrbd', 'yvug'),
  (6, '轮状病毒', 'lzbd', 'luug'),
  (7, '大肠埃希菌', 'dcaxj', 'defqa'),
  (8, '变形杆菌', 'bxgj', 'ygsa'),
  (9, '李斯特菌', 'lstj', 'sata'),
  (10, '空肠弯曲菌', 'kcwqj', 'peyma'),
  (11, '肉毒梭菌', 'rdsj', 'mgsa'),
  (12, '产气荚膜梭菌', 'cqjmsj', 'uraesa'),
  (13, '椰毒假单胞菌', 'ydjdbj', 'sgwuea'),
  (14, '河豚毒素', 'htds', 'iegg'),
  (15, '亚硝酸盐', 'yxsy', 'gdsf'),
  (16, '有机磷', 'yjl', 'dsd'),
  (17, '毒蘑菇', 'dmg', 'gaa'),
  (18, '菜豆', 'cd', 'ag'),
  (19, '发芽马铃薯', 'fymls', 'nacqa'),
  (20, '贝类毒素', 'blds', 'mogg'),
  (21, '组胺', 'za', 'xe'),
  (22, '霉变甘蔗', 'mbgz', 'fyaa'),
  (23, '米酵菌酸', 'mjjs', 'osas'),
  (24, '桐油', 'ty', 'si'),
  (25, '钩吻', 'gw', 'qk'),
  (26, '乌头碱', 'wtj', 'qud'),
  (27, '瘦肉精', 'srj', 'umo'),
  (28, '甲醇', 'jc', 'ls'),
  (29, '鱼胆', 'yd', 'qe');

create temp table bench_fcond (i integer primary key, w, py, wb);
insert into bench_fcond values
  (0, '食物中毒', 'swzd', 'wtkg'),
  (1, '肠炎', 'cy', 'eo'),
  (2, '胃肠炎', 'wcy', 'leo'),
  (3, '感染', 'gr', 'di'),
  (4, '中毒', 'zd', 'kg'),
  (5, '急性胃肠炎', 'jxwcy', 'qnleo'),
  (6, '腹泻', 'fx', 'ei');

-- Diagnosis codes z10000..z39999, in lower case as every stored code: a
-- qualifier for half of them, then a site and a condition, sometimes a rider.
-- Every twentieth is a foodborne one, named after its agent.  Pinyin prefixes
-- of two letters then match a few dozen to a few hundred codes, as in a full
-- national code table.
insert into XT_ICD900 (ICD900, JBMC00, PYSM00, WBSM00, SFSYJB)
select 'z' || (9999 + n.k),
  case when n.k % 20 = 7 then a.w || fc.w else coalesce(qu.w, '') || s.w || c.w end || coalesce(x.w, ''),
  case when n.k % 20 = 7 then a.py || fc.py else coalesce(qu.py, '') || s.py || c.py end || coalesce(x.py, ''),
  case when n.k % 20 = 7 then a.wb || fc.wb else coalesce(qu.wb, '') || s.wb || c.wb end || coalesce(x.wb, ''),
  case when n.k % 20 = 7 then 'Y' else 'N' end
from bench_n n
left join bench_qual qu on n.h1 % 100 < 50 and qu.i = (n.h1 / 100) % 60
join bench_site s on s.i = n.h2 % 80
join bench_cond c on c.i = n.h3 % 32
left join bench_suffix x on n.h4 % 100 < 25 and x.i = (n.h4 / 100) % 13
join bench_agent a on a.i = n.h5 % 30
join bench_fcond fc on fc.i = n.h6 % 7
where n.k <= 30000;

-- Codes to draw diagnoses from: the real ones first, so that most visits get
-- an everyday code and a few an invented one.
create temp table bench_ncode (i integer primary key, code, name);
insert into bench_ncode (i, code, name)
select row_number() over (order by ICD900 glob 'z[123][0-9][0-9][0-9][0-9]', ICD900) - 1, ICD900, JBMC00
from XT_ICD900 where SFSYJB = 'N';
create temp table bench_fcode (i integer primary key, code, name);
insert into bench_fcode (i, code, name)
select row_number() over (order by ICD900 glob 'z[123][0-9][0-9][0-9][0-9]', ICD900) - 1, ICD900, JBMC00
from XT_ICD900 where SFSYJB = 'Y';
create temp table bench_count (nreal, nall, freal, fall);
insert into bench_count
select (select count(*) from bench_ncode where code not glob 'z[123][0-9][0-9][0-9][0-9]'),
       (select count(*) from bench_ncode),
       (select count(*) from bench_fcode where code not glob 'z[123][0-9][0-9][0-9][0-9]'),
       (select count(*) from bench_fcode);

-- Departments: 20 clinical, then three others.
insert into BM_BMBM00 (BMBH00, BH0000, BMMC00, PYSM00, WBSM00, BMXZ00) values
  (10000001, '0101', '消化内科', 'xhnk', 'iwmt', '1'),
  (10000002, '0102', '急诊科', 'jzk', 'qyt', '1'),
  (10000003, '0103', '儿科', 'ek', 'qt', '1'),
  (10000004, '0104', '感染科', 'grk', 'dit', '1'),
  (10000005, '0105', '普通外科', 'ptwk', 'ucqt', '1'),
  (10000006, '0106', '呼吸内科', 'hxnk', 'kkmt', '1'),
  (10000007, '0107', '心血管内科', 'xxgnk', 'nttmt', '1'),
  (10000008, '0108', '神经内科', 'sjnk', 'pxmt', '1'),
  (10000009, '0109', '内分泌科', 'nfmk', 'mwit', '1'),
  (10000010, '0110', '泌尿外科', 'mnwk', 'inqt', '1'),
  (10000011, '0111', '肾内科', 'snk', 'jmt', '1'),
  (10000012, '0112', '骨科', 'gk', 'mt', '1'),
  (10000013, '0113', '妇科', 'fk', 'vt', '1'),
  (10000014, '0114', '产科', 'ck', 'ut', '1'),
  (10000015, '0115', '眼科', 'yk', 'ht', '1'),
  (10000016, '0116', '耳鼻喉科', 'ebhk', 'btkt', '1'),
  (10000017, '0117', '皮肤科', 'pfk', 'het', '1'),
  (10000018, '0118', '口腔科', 'kqk', 'ket', '1'),
  (10000019, '0119', '中医科', 'zyk', 'kat', '1'),
  (10000020, '0120', '康复医学科', 'kfyxk', 'ytait', '1'),
  (10000021, '0121', '检验科', 'jyk', 'sct', '2'),
  (10000022, '0122', '放射科', 'fsk', 'ytt', '2'),
  (10000023, '0123', '药剂科', 'yjk', 'ayt', '3');

-- Characters that names are made of, with their pinyin initials.
create temp table bench_sur (i integer primary key, w, py);
insert into bench_sur values
  (0, '王', 'w'),
  (1, '李', 'l'),
  (2, '张', 'z'),
  (3, '刘', 'l'),
  (4, '陈', 'c'),
  (5, '杨', 'y'),
  (6, '黄', 'h'),
  (7, '赵', 'z'),
  (8, '吴', 'w'),
  (9, '周', 'z'),
  (10, '徐', 'x'),
  (11, '孙', 's'),
  (12, '马', 'm'),
  (13, '朱', 'z'),
  (14, '胡', 'h'),
  (15, '郭', 'g'),
  (16, '何', 'h'),
  (17, '高', 'g'),
  (18, '林', 'l'),
  (19, '罗', 'l'),
  (20, '郑', 'z'),
  (21, '梁', 'l'),
  (22, '谢', 'x'),
  (23, '宋', 's'),
  (24, '唐', 't'),
  (25, '许', 'x'),
  (26, '韩', 'h'),
  (27, '冯', 'f'),
  (28, '邓', 'd'),
  (29, '曹', 'c'),
  (30, '彭', 'p'),
  (31, '曾', 'z'),
  (32, '肖', 'x'),
  (33, '田', 't'),
  (34, '董', 'd'),
  (35, '袁', 'y'),
  (36, '潘', 'p'),
  (37, '于', 'y'),
  (38, '蒋', 'j'),
  (39, '蔡', 'c'),
  (40, '余', 'y'),
  (41, '杜', 'd'),
  (42, '叶', 'y'),
  (43, '程', 'c'),
  (44, '苏', 's'),
  (45, '魏', 'w'),
  (46, '吕', 'l'),
  (47, '丁', 'd'),
  (48, '任', 'r'),
  (49, '沈', 's'),
  (50, '姚', 'y'),
  (51, '卢', 'l'),
  (52, '姜', 'j'),
  (53, '崔', 'c'),
  (54, '钟', 'z'),
  (55, '谭', 't'),
  (56, '陆', 'l'),
  (57, '汪', 'w'),
  (58, '范', 'f'),
  (59, '金', 'j'),
  (60, '石', 's'),
  (61, '廖', 'l'),
  (62, '贾', 'j'),
  (63, '夏', 'x'),
  (64, '韦', 'w'),
  (65, '方', 'f'),
  (66, '邱', 'q'),
  (67, '侯', 'h'),
  (68, '邹', 'z'),
  (69, '熊', 'x'),
  (70, '孟', 'm'),
  (71, '秦', 'q'),
  (72, '白', 'b'),
  (73, '江', 'j'),
  (74, '薛', 'x'),
  (75, '尹', 'y'),
  (76, '段', 'd'),
  (77, '雷', 'l'),
  (78, '黎', 'l'),
  (79, '史', 's'),
  (80, '龙', 'l'),
  (81, '陶', 't'),
  (82, '贺', 'h'),
  (83, '顾', 'g'),
  (84, '毛', 'm'),
  (85, '郝', 'h'),
  (86, '龚', 'g'),
  (87, '邵', 's'),
  (88, '万', 'w'),
  (89, '钱', 'q'),
  (90, '严', 'y'),
  (91, '武', 'w'),
  (92, '戴', 'd'),
  (93, '莫', 'm'),
  (94, '孔', 'k'),
  (95, '向', 'x'),
  (96, '汤', 't'),
  (97, '温', 'w'),
  (98, '赖', 'l');

create temp table bench_male (i integer primary key, w, py);
insert into bench_male values
  (0, '伟', 'w'),
  (1, '强', 'q'),
  (2, '磊', 'l'),
  (3, '军', 'j'),
  (4, '勇', 'y'),
  (5, '杰', 'j'),
  (6, '涛', 't'),
  (7, '明', 'm'),
  (8, '超', 'c'),
  (9, '华', 'h'),
  (10, '斌', 'b'),
  (11, '刚', 'g'),
  (12, '平', 'p'),
  (13, '辉', 'h'),
  (14, '鹏', 'p'),
  (15, '健', 'j'),
  (16, '波', 'b'),
  (17, '宁', 'n'),
  (18, '俊', 'j'),
  (19, '峰', 'f'),
  (20, '浩', 'h'),
  (21, '宇', 'y'),
  (22, '志', 'z'),
  (23, '国', 'g'),
  (24, '建', 'j'),
  (25, '文', 'w'),
  (26, '海', 'h'),
  (27, '东', 'd'),
  (28, '林', 'l'),
  (29, '荣', 'r'),
  (30, '龙', 'l'),
  (31, '锋', 'f'),
  (32, '晨', 'c'),
  (33, '凯', 'k'),
  (34, '鑫', 'x'),
  (35, '博', 'b'),
  (36, '翔', 'x'),
  (37, '帆', 'f'),
  (38, '睿', 'r'),
  (39, '轩', 'x'),
  (40, '泽', 'z'),
  (41, '豪', 'h'),
  (42, '诚', 'c'),
  (43, '彬', 'b'),
  (44, '毅', 'y');

create temp table bench_female (i integer primary key, w, py);
insert into bench_female values
  (0, '芳', 'f'),
  (1, '娜', 'n'),
  (2, '敏', 'm'),
  (3, '静', 'j'),
  (4, '丽', 'l'),
  (5, '艳', 'y'),
  (6, '娟', 'j'),
  (7, '霞', 'x'),
  (8, '燕', 'y'),
  (9, '玲', 'l'),
  (10, '婷', 't'),
  (11, '雪', 'x'),
  (12, '慧', 'h'),
  (13, '颖', 'y'),
  (14, '琳', 'l'),
  (15, '洁', 'j'),
  (16, '萍', 'p'),
  (17, '红', 'h'),
  (18, '梅', 'm'),
  (19, '兰', 'l'),
  (20, '佳', 'j'),
  (21, '欣', 'x'),
  (22, '怡', 'y'),
  (23, '倩', 'q'),
  (24, '雅', 'y'),
  (25, '琪', 'q'),
  (26, '晶', 'j'),
  (27, '璐', 'l'),
  (28, '瑶', 'y'),
  (29, '悦', 'y'),
  (30, '萱', 'x'),
  (31, '妍', 'y'),
  (32, '诗', 's'),
  (33, '涵', 'h'),
  (34, '思', 's'),
  (35, '嘉', 'j'),
  (36, '秀', 'x'),
  (37, '凤', 'f'),
  (38, '桂', 'g'),
  (39, '英', 'y'),
  (40, '淑', 's'),
  (41, '珍', 'z');

-- 200 doctors spread over the clinical departments.
insert into BM_YSXX00 (YSID00, YSBH00, YSXM00, BMBH00, PYSM00)
select 10000000 + n.k, 'B' || printf('%04d', n.k), s.w || g1.w || coalesce(g2.w, ''),
  10000001 + (n.k - 1) % 20, s.py || g1.py || coalesce(g2.py, '')
from bench_n n
join bench_sur s on s.i = n.h1 % 99
join bench_male g1 on g1.i = n.h2 % 45
left join bench_male g2 on n.h3 % 3 > 0 and g2.i = n.h4 % 45
where n.k <= 200;

-- Townships of the address tree with their county, city and province, for
-- residences that the registration window's combos can show.
create temp table bench_town (i integer primary key, code, prov, city, county, town);
insert into bench_town
select row_number() over (order by t.XXZDID) - 1, t.FJDID0, p.MC0000, c.MC0000, x.MC0000, t.MC0000
from BM_BRXXZD t
join BM_BRXXZD x on x.XXZDID = t.FJDID0
join BM_BRXXZD c on c.XXZDID = x.FJDID0
join BM_BRXXZD p on p.XXZDID = c.FJDID0
where t.ZDLB00 = '4';

create temp table bench_street (i integer primary key, w);
insert into bench_street values (0, '中山路'), (1, '解放路'), (2, '人民路'), (3, '建设路'), (4, '文化路'), (5, '东风路'), (6, '环市路'), (7, '天河路'), (8, '江南大道'), (9, '滨江路'), (10, '新港路'), (11, '广州大道'), (12, '黄埔大道'), (13, '工业大道'), (14, '科技路'), (15, '学院路'), (16, '花园路'), (17, '幸福路'), (18, '和平路'), (19, '长寿路');
create temp table bench_unit (i integer primary key, w);
insert into bench_unit values (0, '广州市第一中学'), (1, '天河区人民医院'), (2, '广州地铁集团'), (3, '白云国际机场'), (4, '中国移动广州分公司'), (5, '广州市城市管理局'), (6, '广州酒家'), (7, '华南理工大学'), (8, '杭州市西湖区政府'), (9, '深圳市南山区科技园'), (10, '个体经营'), (11, '广州港集团');
create temp table bench_occ (i integer primary key, w);
insert into bench_occ values (0, '教师'), (1, '工人'), (2, '农民'), (3, '医务人员'), (4, '干部职员'), (5, '餐饮食品业'), (6, '商业服务'), (7, '家务及待业'), (8, '其他');

-- 5 000 patients, born 1935 to 2025.  Identity card numbers: county code,
-- birth date, a sequence whose last digit is odd for men, and the check
-- digit; children under three have none on file.
create temp table bench_pat (k integer primary key, brid, sex, name, birth, age, town, street, phone,
  unit, occ, guardian, body);
insert into bench_pat
select n.k, 10000000 + n.k,
  case when n.h1 % 2 = 0 then '男' else '女' end,
  s.w || case when n.h1 % 2 = 0 then m1.w || coalesce(m2.w, '') else f1.w || coalesce(f2.w, '') end,
  strftime('%Y%m%d', '1935-01-01', '+' || (n.h2 % 33000) || ' days'),
  2026 - cast(strftime('%Y', '1935-01-01', '+' || (n.h2 % 33000) || ' days') as integer),
  n.h3 % (select count(*) from bench_town),
  st.w || (1 + n.h4 % 300) || '号',
  '1' || substr('3578', 1 + n.h5 % 4, 1) || printf('%09d', n.h6 % 1000000000),
  u.w, NULL,
  case when n.h7 % 3 = 0 then s.w || g.w || m1.w else s2.w || f1.w || coalesce(f2.w, '') end,
  NULL
from bench_n n
join bench_sur s on s.i = n.h1 % 99
join bench_sur s2 on s2.i = n.h8 % 99
join bench_male m1 on m1.i = n.h3 % 45
left join bench_male m2 on n.h4 % 2 = 0 and m2.i = n.h5 % 45
join bench_female f1 on f1.i = n.h6 % 42
left join bench_female f2 on n.h7 % 2 = 0 and f2.i = n.h8 % 42
join bench_male g on g.i = n.h2 % 45
join bench_street st on st.i = n.h7 % 20
join bench_unit u on u.i = n.h8 % 12
where n.k <= 5000;
update bench_pat set
  occ = case when age < 7 then '其他' when age < 23 then '学生' when age >= 60 then '离退人员'
        else (select w from bench_occ where i = bench_pat.k % 9) end,
  unit = case when age < 7 or age >= 60 then NULL else unit end,
  guardian = case when age < 14 then guardian end,
  body = case when birth < '20240101' then
    (select code from bench_town t where t.i = bench_pat.town) || birth
    || printf('%02d', k % 100) || (case sex when '男' then 1 else 0 end + 2 * (k % 5)) end;

insert into BM_BRJBXX (BRID00, MZH000, BRXM00, BRXB00, BRCSRQ, SFZH00, LXDH00, JTDZ00, GZDW00)
select p.brid, '2' || printf('%07d', p.k), p.name, p.sex, p.birth,
  p.body || substr('10X98765432', (substr(p.body, 1, 1) * 7 + substr(p.body, 2, 1) * 9 + substr(p.body, 3, 1) * 10 + substr(p.body, 4, 1) * 5 + substr(p.body, 5, 1) * 8 + substr(p.body, 6, 1) * 4 + substr(p.body, 7, 1) * 2 + substr(p.body, 8, 1) * 1 + substr(p.body, 9, 1) * 6 + substr(p.body, 10, 1) * 3 + substr(p.body, 11, 1) * 7 + substr(p.body, 12, 1) * 9 + substr(p.body, 13, 1) * 10 + substr(p.body, 14, 1) * 5 + substr(p.body, 15, 1) * 8 + substr(p.body, 16, 1) * 4 + substr(p.body, 17, 1) * 2) % 11 + 1, 1),
  p.phone, t.prov || t.city || t.county || t.town || p.street, p.unit
from bench_pat p join bench_town t on t.i = p.town;

-- 90 000 outpatient visits and 10 000 inpatient stays over 2026, in date
-- order.  Two in nine outpatient visits and one in four stays carry a
-- foodborne diagnosis; nine in ten of those outpatient visits and four in five
-- of those stays are registered, the rest wait.  fpos is the place of the
-- foodborne diagnosis among the visit's one to three diagnoses.
create temp table bench_visit (kind, id primary key, k, brid, mzh, day, rq, secs, doc, dept, ndx, flagged,
  registered, fpos, fcode, fname);
insert into bench_visit
select '0', 10000000 + n.k, n.k, 10000001 + n.h1 % 5000, '2' || printf('%07d', 1 + n.h1 % 5000),
  date('2026-01-01', '+' || ((n.k - 1) * 356 / 90000) || ' days'), NULL,
  8 * 3600 + n.h2 % 36000, 10000001 + n.h3 % 200, NULL,
  1 + (n.h4 % 3 = 0) + (n.h5 % 5 = 0),
  n.k % 9 < 2, n.k % 9 < 2 and (n.k / 9) % 10 <> 9, 0, NULL, NULL
from bench_n n where n.k <= 90000;
insert into bench_visit
select '1', 11000000 + n.k, n.k, 10000001 + n.h4 % 5000, '26' || printf('%06d', n.k),
  date('2026-01-01', '+' || ((n.k - 1) * 356 / 10000) || ' days'), NULL,
  n.h5 % 86400, 10000001 + n.h6 % 200, NULL,
  1 + (n.h1 % 2 = 0) + (n.h2 % 4 = 0),
  n.k % 4 = 0, n.k % 4 = 0 and (n.k / 4) % 5 <> 4, 0, NULL, NULL
from bench_n n where n.k <= 10000;
update bench_visit set
  rq = replace(day, '-', ''),
  dept = 10000001 + (doc - 10000001) % 20,
  fpos = case when ndx > 1 and (k * 7 + kind) % 5 = 0 then 1 else 0 end;
update bench_visit set (fcode, fname) = (
  select code, name from bench_fcode, bench_count
  where i = (bench_visit.k * 31 + bench_visit.kind * 17) %
    case when bench_visit.k % 10 < 7 then freal else fall end)
where flagged;

insert into SF_BRXXB0 (GHID00, BRID00, MZH000, GHRQ00, GHSJ00, JZKS00, JZYS00)
select id, brid, mzh, rq, printf('%02d:%02d:%02d', secs / 3600, secs / 60 % 60, secs % 60), dept, doc
from bench_visit where kind = '0';
insert into ZY_BRXXB0 (ZYID00, BRID00, ZYH000, RYRQ00, RYSJ00, RYKS00, ZZYS00, CYRQ00, CYSJ00)
select id, brid, mzh, rq, printf('%02d:%02d:%02d', secs / 3600, secs / 60 % 60, secs % 60), dept, doc,
  case when date(day, '+' || (3 + k % 12) || ' days') < '2026-12-22'
    then strftime('%Y%m%d', day, '+' || (3 + k % 12) || ' days') end,
  case when date(day, '+' || (3 + k % 12) || ' days') < '2026-12-22'
    then printf('%02d:%02d:00', 9 + k % 7, k % 60) end
from bench_visit where kind = '1';

-- Diagnoses: the foodborne code at fpos, everyday codes elsewhere; one code in
-- fifty carries a trailing blank, as typed at a workstation.
create temp table bench_j (j integer primary key);
insert into bench_j values (0), (1), (2);
create temp table bench_dx (kind, visit, k, j, code, name, doc, rq, secs);
insert into bench_dx
select v.kind, v.id, v.k, j.j,
  case when v.flagged and j.j = v.fpos then v.fcode else c.code end,
  case when v.flagged and j.j = v.fpos then v.fname else c.name end,
  v.doc, v.rq, min(v.secs + 300 + 120 * j.j, 86399)
from bench_visit v
join bench_j j on j.j < v.ndx
join bench_count cnt
join bench_ncode c on c.i = ((v.k * 3 + j.j) * 2246822519 + v.kind * 7919) % 4294967291 %
  case when (v.k + j.j) % 10 < 6 then cnt.nreal else cnt.nall end;
insert into YS_BRZDXX (ZDXXID, GHID00, ICD900, ZDMC00, ZDYS00, ZDRQ00, ZDSJ00)
select 10000000 + k * 3 + j, visit, code || case when (k + j) % 50 = 3 then ' ' else '' end, name, doc, rq,
  printf('%02d:%02d:%02d', secs / 3600, secs / 60 % 60, secs % 60)
from bench_dx where kind = '0';
insert into BQ_BRZDXX (ID0000, ZYID00, ZDM000, ZDMC00, ZDYS00, ZDRQ00, ZDSJ00)
select 10000000 + k * 3 + j, visit, code || case when (k + j) % 50 = 3 then ' ' else '' end, name, doc, rq,
  printf('%02d:%02d:%02d', secs / 3600, secs / 60 % 60, secs % 60)
from bench_dx where kind = '1';

-- Symptom profiles: the 99 checklist flags as one text, and the texts that go with them.
create temp table bench_prof (i integer primary key, flags, xb, stool, pupil, history, QTZZ00, QTXH00, QTHX00, QTXNXG, QTMNXT, QTSJXT, QTPXZZ, QTCBZD, QTJWBS);
insert into bench_prof values
  (0, 'YNNNNNNNNNNNNNNNNNNNNNNYNYNYNYNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNNNNYNNNNNNNNN', 'N', '水样便', NULL, '既往体健', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 'NNNNNNNNNNNNNNNNNNNNNNNYNYNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNNNNYNNNNNNNNN', 'N', NULL, NULL, '既往体健', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (2, 'YNNNNNNNYNNNNNNNNNNNNNNNNNNYNYYNNNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNNNYNNNNNNNNN', 'N', '脓血便', NULL, '既往体健', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (3, 'NNNNNNNNNNNNNNNNNNNNNNNNNNNYNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNNNYNNNNNNNNN', 'Y', '稀便', NULL, '既往体健', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (4, 'NNNNNNNNNNNNNNNNNNNNNNNYNYNYNYNYNNNNNNNNNNNNNNNNNNNNYNNNNNNNYNNYNNNNNNNNNNNNNNNNNNYNNNNNNYNNNNNNNNN', 'N', '水样便', NULL, '既往体健', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (5, 'NNNNNNNNNNNNNNNNNNNNNNNYNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNYNNNNNYNNNNNNNNNNNNNNNNNYNNNNNNNNY', 'N', NULL, NULL, '既往体健', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (6, 'NNNYNNNNNYNNNNNNNNNNNNNYNYNNNNNNNNNNNNNNNNNNYYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNYNNNNNNNNN', 'N', NULL, NULL, '既往体健', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (7, 'NNNNNNNNNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNYYNYNNNNNNNNNNNNNNNNNNNNYNNNYNNNNNNNNN', 'N', NULL, NULL, '既往体健', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (8, 'YNYNYYNNNYNNNNNNNNNNNNNYNYNNNYNYNNNNNNNNNNNNNNNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNNNNNYNNNNNNNN', 'N', '水样便', NULL, '慢性胃炎', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (9, 'YNNNNNNNNNNNNNNNNNNNNNNNNNNYNYNNNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNNNNNNYNNNNNN', 'N', '粘液便', NULL, '十二指肠溃疡', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (10, 'NNNNNNNNNNNNNNNNNYNNNNNYNYNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNNNNNNNNNNYNNYNYNNNNNNNNNNNNNNNYYNNNNNNNNN', 'N', NULL, '收缩', '既往体健', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '疑似有机磷农药中毒', NULL),
  (11, 'NNNNNNNNNYNNNNNNNNNNNNYYNNNYNYNNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNNNNNNNNNNNYNN', 'N', '米泔样便', NULL, NULL, '四肢乏力', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '胆囊切除术后'),
  (12, 'YNNNNNNNNNNNNNNNNNNNNNNNNNNYNYNNNNNNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNNNYNNNNNNNNN', 'N', '鲜血样便', NULL, '既往体健', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (13, 'NNNNNNNNNNNNNNNNNNNNNNNNYNNYNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNN', 'N', '黑便', NULL, '十二指肠溃疡', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (14, 'NYNNNNNNNNNNNNNNNNNNNNNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNYNNYNNNNNNNNYYNNNNNNNNN', 'N', NULL, NULL, '既往体健', NULL, NULL, NULL, NULL, NULL, NULL, '全身风团', '组胺中毒', NULL),
  (15, 'NNNNNNNNNNNNNNNNNNNNNNNYNYYYNYNNNNNNNYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNNNNNNNNNYNNNN', 'N', '其他', NULL, NULL, NULL, '腹胀', NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The registered visits in date order; DJID00, card and case numbers follow it.
create temp table bench_reg (r integer primary key, kind, visit, k, brid, mzh, day, rq, secs, doc, fcode, fname,
  prof, onset, nfood, nspec);
insert into bench_reg
select row_number() over (order by rq, secs, id), kind, id, NULL, brid, mzh, day, rq, secs, doc, fcode, fname,
  NULL, NULL, NULL, NULL
from bench_visit where registered;
-- From here on k is the hash of the case, not of its visit.
update bench_reg set (k, prof, onset, nfood, nspec) = (
  select n.h1, n.h2 % 16, n.h3 % 30 * 3600 + 1800, 1 + n.h4 % 2, n.h5 % 3 from bench_n n where n.k = bench_reg.r);

-- The onset lies half an hour to 30 hours before the visit; the case is
-- registered 20 to 60 minutes after the visit, on the same day.
insert into YS_SYJBDJ (DJID00, KPH000, ZYGHID, BRID00, HZXM00, BRXB00, BRCSRQ, SFZH00, BRLXDH, DZSF00, DZDJS0,
  DZXQ00, BRLXDZ, BRZY00, JHRXM0, BRLS00, FBRQ00, FBSJ00, JZRQ00, JZSJ00, SWRQ00, SWSJ00, CZY000, JBBM00,
  ZDMC00, ZQYKSS, BRTW00, OTCS00, FXCS00, QTZZ00, QTXH00, QTHX00, QTXNXG, QTMNXT, QTSJXT, QTPXZZ, BS0000,
  KSSMC0, QTCBZD, QTJWBS, CZRQ00, MZZYBZ, MZH000, GZDWMC, DZXZ00, CZFZBZ, ZJTDBH, CZSJ00, TKYCBX, FXXZBX,
  SYZZ01, SYZZ02, SYZZ03, SYZZ04, SYZZ05, SYZZ06, SYZZ07, SYZZ08, SYZZ09, SYZZ10, SYZZ11, SYZZ12, SYZZ13, SYZZ14, SYZZ15, SYZZ16, SYZZ17, SYZZ18, SYZZ19, SYZZ20, SYZZ21, SYZZ22, SYZZ23, SYZZ24, SYZZ25, SYZZ26, SYZZ27, SYZZ28, SYZZ29, SYZZ30, SYZZ31, SYZZ32, SYZZ33, SYZZ34, SYZZ35, SYZZ36, SYZZ37, SYZZ38, SYZZ39, SYZZ40, SYZZ41, SYZZ42, SYZZ43, SYZZ44, SYZZ45, SYZZ46, SYZZ47, SYZZ48, SYZZ49, SYZZ50, SYZZ51, SYZZ52, SYZZ53, SYZZ54, SYZZ55, SYZZ56, SYZZ57, SYZZ58, SYZZ59, SYZZ60, SYZZ61, SYZZ62, SYZZ63, SYZZ64, SYZZ65, SYZZ66, SYZZ67, SYZZ68, SYZZ69, SYZZ70, SYZZ71, SYZZ72, SYZZ73, SYZZ74, SYZZ75, SYZZ76, SYZZ77, SYZZ78, SYZZ79, SYZZ80, SYZZ81, SYZZ82, SYZZ83, SYZZ84, SYZZ85, SYZZ86, SYZZ87, SYZZ88, SYZZ89, SYZZ90, SYZZ91, SYZZ92, SYZZ93, SYZZ94, SYZZ95, SYZZ96, SYZZ97, SYZZ98, SYZZ99, XHXTXB, SFHYSP, SFBBCJ)
select 10000000 + g.r, '2026' || printf('%05d', 20000 + g.r), g.visit, g.brid, b.BRXM00, b.BRXB00, b.BRCSRQ,
  b.SFZH00, b.LXDH00, t.prov, t.city, t.county, p.street, p.occ, p.guardian,
  case when t.county = '越秀区' and t.city = '广州市' then '本县区' when t.city = '广州市' then '本市其他县区'
       when t.prov = '广东省' then '本省其他城市' else '外省' end,
  strftime('%Y%m%d', datetime(g.day, printf('%+d seconds', g.secs - g.onset))),
  strftime('%H:%M:00', datetime(g.day, printf('%+d seconds', g.secs - g.onset))),
  g.rq, printf('%02d:%02d:00', (g.secs) / 3600, (g.secs) / 60 % 60), NULL, NULL, g.doc, g.fcode, g.fname,
  case when g.k % 4 = 0 then 'Y' else 'N' end,
  case when substr(f.flags, 1, 1) = 'Y' then printf('%.1f', 37.5 + g.k % 25 / 10.0) end,
  case when substr(f.flags, 26, 1) = 'Y' then cast(1 + g.k % 8 as text) end,
  case when substr(f.flags, 30, 1) = 'Y' then cast(2 + g.k % 10 as text) end,
  f.QTZZ00, f.QTXH00, f.QTHX00, f.QTXNXG, f.QTMNXT, f.QTSJXT, f.QTPXZZ, f.history,
  case when g.k % 4 > 0 then NULL when g.k / 4 % 4 = 0 then '诺氟沙星' when g.k / 4 % 4 = 1 then '左氧氟沙星'
       when g.k / 4 % 4 = 2 then '头孢克肟' else '阿莫西林' end,
  f.QTCBZD, f.QTJWBS, g.rq, g.kind, g.mzh, b.GZDW00, t.town,
  case when g.k % 11 = 0 then '1' else '0' end,
  coalesce((select MC0000 from BM_TYZD00 where ZDMC00 = '医院编码'), '') || '2026' || printf('%05d', 20000 + g.r),
  printf('%02d:%02d:00', (min(g.secs + 1200 + g.k % 40 * 60, 86399)) / 3600, (min(g.secs + 1200 + g.k % 40 * 60, 86399)) / 60 % 60), f.pupil, f.stool,
  substr(f.flags, 1, 1), substr(f.flags, 2, 1), substr(f.flags, 3, 1), substr(f.flags, 4, 1), substr(f.flags, 5, 1), substr(f.flags, 6, 1),
  substr(f.flags, 7, 1), substr(f.flags, 8, 1), substr(f.flags, 9, 1), substr(f.flags, 10, 1), substr(f.flags, 11, 1), substr(f.flags, 12, 1),
  substr(f.flags, 13, 1), substr(f.flags, 14, 1), substr(f.flags, 15, 1), substr(f.flags, 16, 1), substr(f.flags, 17, 1), substr(f.flags, 18, 1),
  substr(f.flags, 19, 1), substr(f.flags, 20, 1), substr(f.flags, 21, 1), substr(f.flags, 22, 1), substr(f.flags, 23, 1), substr(f.flags, 24, 1),
  substr(f.flags, 25, 1), substr(f.flags, 26, 1), substr(f.flags, 27, 1), substr(f.flags, 28, 1), substr(f.flags, 29, 1), substr(f.flags, 30, 1),
  substr(f.flags, 31, 1), substr(f.flags, 32, 1), substr(f.flags, 33, 1), substr(f.flags, 34, 1), substr(f.flags, 35, 1), substr(f.flags, 36, 1),
  substr(f.flags, 37, 1), substr(f.flags, 38, 1), substr(f.flags, 39, 1), substr(f.flags, 40, 1), substr(f.flags, 41, 1), substr(f.flags, 42, 1),
  substr(f.flags, 43, 1), substr(f.flags, 44, 1), substr(f.flags, 45, 1), substr(f.flags, 46, 1), substr(f.flags, 47, 1), substr(f.flags, 48, 1),
  substr(f.flags, 49, 1), substr(f.flags, 50, 1), substr(f.flags, 51, 1), substr(f.flags, 52, 1), substr(f.flags, 53, 1), substr(f.flags, 54, 1),
  substr(f.flags, 55, 1), substr(f.flags, 56, 1), substr(f.flags, 57, 1), substr(f.flags, 58, 1), substr(f.flags, 59, 1), substr(f.flags, 60, 1),
  substr(f.flags, 61, 1), substr(f.flags, 62, 1), substr(f.flags, 63, 1), substr(f.flags, 64, 1), substr(f.flags, 65, 1), substr(f.flags, 66, 1),
  substr(f.flags, 67, 1), substr(f.flags, 68, 1), substr(f.flags, 69, 1), substr(f.flags, 70, 1), substr(f.flags, 71, 1), substr(f.flags, 72, 1),
  substr(f.flags, 73, 1), substr(f.flags, 74, 1), substr(f.flags, 75, 1), substr(f.flags, 76, 1), substr(f.flags, 77, 1), substr(f.flags, 78, 1),
  substr(f.flags, 79, 1), substr(f.flags, 80, 1), substr(f.flags, 81, 1), substr(f.flags, 82, 1), substr(f.flags, 83, 1), substr(f.flags, 84, 1),
  substr(f.flags, 85, 1), substr(f.flags, 86, 1), substr(f.flags, 87, 1), substr(f.flags, 88, 1), substr(f.flags, 89, 1), substr(f.flags, 90, 1),
  substr(f.flags, 91, 1), substr(f.flags, 92, 1), substr(f.flags, 93, 1), substr(f.flags, 94, 1), substr(f.flags, 95, 1), substr(f.flags, 96, 1),
  substr(f.flags, 97, 1), substr(f.flags, 98, 1), substr(f.flags, 99, 1),
  f.xb, 'Y', case when g.nspec > 0 then 'Y' else 'N' end
from bench_reg g
join BM_BRJBXX b on b.BRID00 = g.brid
join bench_pat p on p.brid = g.brid
join bench_town t on t.i = p.town
join bench_prof f on f.i = g.prof;

create temp table bench_food (i integer primary key, name, cat, proc);
insert into bench_food values
  (0, '白切鸡', '肉与肉制品', '餐饮服务单位制作'),
  (1, '烧鹅', '肉与肉制品', '散装'),
  (2, '叉烧', '肉与肉制品', '散装'),
  (3, '卤猪耳', '肉与肉制品', '散装'),
  (4, '火腿肠', '肉与肉制品', '定型包装'),
  (5, '牛肉丸', '肉与肉制品', '定型包装'),
  (6, '凉拌黄瓜', '蔬菜类及其制品', '餐饮服务单位制作'),
  (7, '炒四季豆', '蔬菜类及其制品', '家庭自制'),
  (8, '凉拌木耳', '菌类及其制品', '家庭自制'),
  (9, '野生蘑菇', '菌类及其制品', '家庭自制'),
  (10, '酸菜鱼', '水产动物及其制品', '餐饮服务单位制作'),
  (11, '辣炒花甲', '水产动物及其制品', '餐饮服务单位制作'),
  (12, '生蚝', '水产动物及其制品', '散装'),
  (13, '三文鱼刺身', '水产动物及其制品', '餐饮服务单位制作'),
  (14, '醉蟹', '水产动物及其制品', '家庭自制'),
  (15, '鸡蛋炒饭', '粮食类及其制品', '餐饮服务单位制作'),
  (16, '肠粉', '粮食类及其制品', '餐饮服务单位制作'),
  (17, '凉皮', '粮食类及其制品', '散装'),
  (18, '隔夜米饭', '粮食类及其制品', '家庭自制'),
  (19, '炒河粉', '粮食类及其制品', '餐饮服务单位制作'),
  (20, '汤圆', '粮食类及其制品', '定型包装'),
  (21, '溏心蛋', '蛋与蛋制品', '家庭自制'),
  (22, '皮蛋', '蛋与蛋制品', '散装'),
  (23, '鲜牛奶', '乳与乳制品', '定型包装'),
  (24, '酸奶', '乳与乳制品', '定型包装'),
  (25, '双皮奶', '乳与乳制品', '餐饮服务单位制作'),
  (26, '豆腐花', '豆类及其制品', '散装'),
  (27, '腐竹', '豆类及其制品', '散装'),
  (28, '西瓜', '水果类及其制品', '散装'),
  (29, '鲜榨果汁', '饮料类', '餐饮服务单位制作'),
  (30, '奶茶', '饮料类', '餐饮服务单位制作'),
  (31, '奶油蛋糕', '糖果糕点类', '定型包装'),
  (32, '月饼', '糖果糕点类', '定型包装'),
  (33, '婴儿米粉', '婴幼儿食品', '定型包装'),
  (34, '盒饭', '混合食品', '餐饮服务单位制作'),
  (35, '外卖套餐', '混合食品', '餐饮服务单位制作'),
  (36, '自酿米酒', '酒类', '家庭自制'),
  (37, '桶装水', '包装饮用水', '定型包装'),
  (38, '冰淇淋', '冷冻饮品', '定型包装'),
  (39, '花生酱', '坚果籽类及其制品', '定型包装');
create temp table bench_spec (i integer primary key, type, unit, qty);
insert into bench_spec values
  (0, '粪便', 'g', '5'),
  (1, '粪便', '份', '1'),
  (2, '呕吐物', 'ml', '20'),
  (3, '血液', 'ml', '3'),
  (4, '血液', '管', '2'),
  (5, '尿液', 'ml', '10'),
  (6, '肛拭子', '支', '1'),
  (7, '其他', '份', '1');

-- Place kinds come from the dictionaries, so their names always match the lists.
create temp table bench_eat (i integer primary key, w);
insert into bench_eat select XSXH00 - 1, MC0000 from BM_TYZD00 where ZDMC00 = '食源性疾病登记进食场所类型';
create temp table bench_buy (i integer primary key, w);
insert into bench_buy select XSXH00 - 1, MC0000 from BM_TYZD00 where ZDMC00 = '食源性疾病登记购买场所类型';

-- One or two foods per case, eaten some hours before the onset, bought and
-- eaten near home.
insert into YS_SYSPMX (ID0000, DJID00, SPMC00, SPFL00, JGBZFS, SPPP00, SCCJ00, JSCS00, JSCSLX, GMDD00, JSRQ00,
  JSSJ00, JSRS00, QTRQK0, GMJNJW, GMDZSF, GMDZCS, GMDZXQ, GMDZ00, JSJNJW, JSDZSF, JSDZCS, JSDZXQ, JSDZ00, GMCSLX)
select 10000000 + g.r * 2 + j.j, 10000000 + g.r, fd.name, fd.cat, fd.proc, NULL, NULL, NULL, e.w, NULL,
  strftime('%Y%m%d', datetime(g.day, printf('%+d seconds', g.secs - g.onset - 3600 * (2 + (g.k + j.j) % 10)))),
  strftime('%H:%M:00', datetime(g.day, printf('%+d seconds', g.secs - g.onset - 3600 * (2 + (g.k + j.j) % 10)))),
  1 + (g.k + j.j) % 8, substr('YNM', 1 + (g.k + j.j) % 3, 1),
  '境内', t.prov, t.city, t.county, p.street, '境内', t.prov, t.city, t.county, p.street, bu.w
from bench_reg g
join bench_j j on j.j < g.nfood
join bench_pat p on p.brid = g.brid
join bench_town t on t.i = p.town
join bench_food fd on fd.i = (g.k * 5 + j.j * 11 + g.kind) % (select count(*) from bench_food)
join bench_eat e on e.i = (g.k + j.j) % (select count(*) from bench_eat)
join bench_buy bu on bu.i = (g.k * 3 + j.j) % (select count(*) from bench_buy);

-- Up to two specimens per case, taken half an hour after the visit.
insert into YS_SYBBCJ (ID0000, DJID00, BBBH00, BBLX00, BBSL00, BBDW00, CYRQ00, CYSJ00, BZ0000)
select 10000000 + g.r * 2 + j.j, 10000000 + g.r, 'BB' || g.rq || printf('%06d', g.r * 2 + j.j),
  s.type, s.qty, s.unit, g.rq, printf('%02d:%02d:00', (min(g.secs + 1800 + 600 * j.j, 86399)) / 3600, (min(g.secs + 1800 + 600 * j.j, 86399)) / 60 % 60), NULL
from bench_reg g
join bench_j j on j.j < g.nspec
join bench_spec s on s.i = (g.k * 7 + j.j * 3) % (select count(*) from bench_spec);

drop table bench_n;
drop table bench_qual;
drop table bench_site;
drop table bench_cond;
drop table bench_suffix;
drop table bench_agent;
drop table bench_fcond;
drop table bench_ncode;
drop table bench_fcode;
drop table bench_count;
drop table bench_sur;
drop table bench_male;
drop table bench_female;
drop table bench_town;
drop table bench_street;
drop table bench_unit;
drop table bench_occ;
drop table bench_pat;
drop table bench_visit;
drop table bench_j;
drop table bench_dx;
drop table bench_prof;
drop table bench_reg;
drop table bench_food;
drop table bench_spec;
drop table bench_eat;
drop table bench_buy;

-- Planner statistics, as a production database would have gathered them.
analyze;
