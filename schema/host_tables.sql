-- Host tables of the embedded database: the part of a hospital information
-- system that the foodborne-disease plug-in reads.  Dates are YYYYMMDD text,
-- times hh:mm:ss text, flags 'Y'/'N'; ids are whole numbers.

-- Oracle's one-row table, which the server has of its own.  Every connection
-- of the embedded driver also makes a temporary Dual for its statements; a
-- stored view names only tables of the file, so it reads this one.  Filled
-- from the temporary one, which an unqualified insert would name.
create table DUAL as select 'X' DUMMY from dual;

-- System parameters, one row per parameter.
create table XT_XTCS00 (
  NAME00 VARCHAR2(40) not null primary key,
  VALUE0 VARCHAR2(200),
  CSSM00 VARCHAR2(200)
);

-- Generic dictionary: many small code lists told apart by ZDMC00.
create table BM_TYZD00 (
  ZDMC00 VARCHAR2(60) not null,
  BH0000 VARCHAR2(20) not null,
  MC0000 VARCHAR2(100),
  XSXH00 NUMBER,
  primary key (ZDMC00, BH0000)
);
create index IX_BM_TYZD00_ZDMC00 on BM_TYZD00 (ZDMC00, XSXH00);

-- Diagnosis codes; SFSYJB = 'Y' flags a foodborne disease.
-- Lookups match lower-case pinyin/wubi initials with a case-sensitive LIKE
-- (as Oracle's), which a plain index serves for a prefix search.
create table XT_ICD900 (
  ICD900 VARCHAR2(20) not null primary key,
  JBMC00 VARCHAR2(100),
  PYSM00 VARCHAR2(30),
  WBSM00 VARCHAR2(30),
  SFSYJB VARCHAR2(1)
);
create index IX_XT_ICD900_PYSM00 on XT_ICD900 (PYSM00);
create index IX_XT_ICD900_WBSM00 on XT_ICD900 (WBSM00);
create index IX_XT_ICD900_SFSYJB on XT_ICD900 (SFSYJB, ICD900);

-- Patient-information dictionary.  It holds the administrative address tree:
-- ZDLB00 '1' province .. '4' township, FJDID0 the parent item, XXZDID the
-- official division code, SFMRZ0 the sort key.
create table BM_BRXXZD (
  XXZDID NUMBER not null primary key,
  MC0000 VARCHAR2(60),
  ZDLB00 VARCHAR2(2),
  FJDID0 NUMBER,
  SFMRZ0 NUMBER
);
create index IX_BM_BRXXZD_FJDID0 on BM_BRXXZD (ZDLB00, FJDID0, SFMRZ0);

-- Departments.  BMXZ00 '1' marks clinical departments.
create table BM_BMBM00 (
  BMBH00 NUMBER not null primary key,
  BH0000 VARCHAR2(20),
  BMMC00 VARCHAR2(60),
  PYSM00 VARCHAR2(30),
  WBSM00 VARCHAR2(30),
  BMXZ00 VARCHAR2(1)
);
create index IX_BM_BMBM00_PYSM00 on BM_BMBM00 (PYSM00);

-- Doctors; YSID00 is the id that visits carry as attending doctor and that
-- the workstation passes as operator.
create table BM_YSXX00 (
  YSID00 NUMBER not null primary key,
  YSBH00 VARCHAR2(20),
  YSXM00 VARCHAR2(40),
  BMBH00 NUMBER,
  PYSM00 VARCHAR2(30)
);

-- Patient master.  BRXB00 holds the sex as shown ('男', '女').
create table BM_BRJBXX (
  BRID00 NUMBER not null primary key,
  MZH000 VARCHAR2(20),
  BRXM00 VARCHAR2(40),
  BRXB00 VARCHAR2(4),
  BRCSRQ VARCHAR2(8),
  SFZH00 VARCHAR2(30),
  LXDH00 VARCHAR2(30),
  JTDZ00 VARCHAR2(200),
  GZDW00 VARCHAR2(100)
);
create index IX_BM_BRJBXX_MZH000 on BM_BRJBXX (MZH000);
create index IX_BM_BRJBXX_SFZH00 on BM_BRJBXX (SFZH00);

-- Outpatient visits (registrations at the outpatient desk).
create table SF_BRXXB0 (
  GHID00 NUMBER not null primary key,
  BRID00 NUMBER not null,
  MZH000 VARCHAR2(20),
  GHRQ00 VARCHAR2(8) not null,
  GHSJ00 VARCHAR2(8),
  JZKS00 NUMBER,
  JZYS00 NUMBER
);
create index IX_SF_BRXXB0_BRID00 on SF_BRXXB0 (BRID00);
create index IX_SF_BRXXB0_GHRQ00 on SF_BRXXB0 (GHRQ00);
-- A visit's date by its id without reading the visit: VW_YS_SYJBDJ tests it
-- for every flagged diagnosis.
create index IX_SF_BRXXB0_GHIDRQ on SF_BRXXB0 (GHID00, GHRQ00);

-- Inpatient stays.  CYRQ00 stays NULL until discharge.
create table ZY_BRXXB0 (
  ZYID00 NUMBER not null primary key,
  BRID00 NUMBER not null,
  ZYH000 VARCHAR2(20),
  RYRQ00 VARCHAR2(8) not null,
  RYSJ00 VARCHAR2(8),
  RYKS00 NUMBER,
  ZZYS00 NUMBER,
  CYRQ00 VARCHAR2(8),
  CYSJ00 VARCHAR2(8)
);
create index IX_ZY_BRXXB0_BRID00 on ZY_BRXXB0 (BRID00);
create index IX_ZY_BRXXB0_RYRQ00 on ZY_BRXXB0 (RYRQ00);
create index IX_ZY_BRXXB0_ZYIDRQ on ZY_BRXXB0 (ZYID00, RYRQ00);
create index IX_ZY_BRXXB0_ZYH000 on ZY_BRXXB0 (ZYH000);

-- Diagnoses written at outpatient visits; ZDXXID orders them.  The patient
-- comes from the visit: the plug-in selects "a.*" of this table beside the
-- visit's BRID00, GHRQ00 and JZYS00, so it must not have columns so named.
create table YS_BRZDXX (
  ZDXXID NUMBER not null primary key,
  GHID00 NUMBER not null,
  ICD900 VARCHAR2(20),
  ZDMC00 VARCHAR2(100),
  ZDYS00 NUMBER,
  ZDRQ00 VARCHAR2(8),
  ZDSJ00 VARCHAR2(8)
);
-- The code in the index lets the search for a visit's first flagged diagnosis
-- (VW_YS_SYJBDJ, for every visit listed) read the index alone.
create index IX_YS_BRZDXX_GHID00 on YS_BRZDXX (GHID00, ZDXXID, ICD900);
-- The flagged diagnoses by their trimmed code, for the visits that wait for a
-- registration (VW_YS_SYJBDJ): typed as the code, so that the view's
-- comparison with XT_ICD900.ICD900 goes through it, and holding what the
-- view reads next.
create index IX_YS_BRZDXX_TRIMCODE on YS_BRZDXX (cast(trim(ICD900) as VARCHAR2(20)), GHID00, ZDXXID, ICD900);

-- Diagnoses written on the ward; ID0000 orders them.
create table BQ_BRZDXX (
  ID0000 NUMBER not null primary key,
  ZYID00 NUMBER not null,
  ZDM000 VARCHAR2(20),
  ZDMC00 VARCHAR2(100),
  ZDYS00 NUMBER,
  ZDRQ00 VARCHAR2(8),
  ZDSJ00 VARCHAR2(8)
);
create index IX_BQ_BRZDXX_ZYID00 on BQ_BRZDXX (ZYID00, ID0000, ZDM000);
create index IX_BQ_BRZDXX_TRIMCODE on BQ_BRZDXX (cast(trim(ZDM000) as VARCHAR2(20)), ZYID00, ID0000, ZDM000);
