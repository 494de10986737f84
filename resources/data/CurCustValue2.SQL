SELECT COUNT(Operates.OperateNO) EndOperateNum
FROM "Operates.DB" Operates
WHERE (Operates.CustNo = :tmpCustNO)
  AND (Operates.EndOperate = TRUE)
